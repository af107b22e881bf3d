/*
 * Simulates particles without stepping them one by one: a particle is stored as its birth, death,
 * origin and velocity, and its position, colour and size are worked out from the clock when asked
 * for. Update emits for the elapsed step, advances the clock, then drops the dead. Play resets the
 * duration, the emission remainder and the random state but leaves the clock and the living
 * particles alone, so a restart adds to what is still in flight.
 */
#include "platform/engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

// This system comes first, then the active ones below each child. The search starts at the
// children, so it does not find this system a second time.
std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    std::vector<ParticleSystem*> systems{this};
    if (withChildren) {
        for (Transform* child : transform().children()) {
            for (ParticleSystem* system : child->gameObject().GetComponentsInChildren<ParticleSystem>(false)) {
                systems.push_back(system);
            }
        }
    }
    return systems;
}

void ParticleSystem::Play(bool withChildren) {
    std::vector<ParticleSystem*> started;
    for (ParticleSystem* system : Systems(withChildren)) {
        if (!system->playing_) {
            system->playing_ = true;
            system->time_ = 0;
            system->owed_ = 0;
            // Going through 32 unsigned bits keeps a negative seed from being sign-extended: -1
            // becomes 4294967295.
            system->random_ = static_cast<std::uint64_t>(static_cast<std::uint32_t>(system->_seed));
            started.push_back(system);
        }
    }
    // Every system is playing before anyone hears of it.
    for (ParticleSystem* system : started)
        system->onPlay.Invoke();
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren)) {
        system->playing_ = false;
    }
}

std::vector<double> ParticleSystem::RemainingLifetimes() const {
    std::vector<double> remaining;
    remaining.reserve(living_.size());
    for (const Living& particle : living_) {
        remaining.push_back(particle.death - clock_);
    }
    return remaining;
}

std::vector<ParticleSystem::Particle> ParticleSystem::Particles() const {
    std::vector<Particle> particles;
    particles.reserve(living_.size());
    for (const Living& p : living_) {
        const double span = p.death - p.birth;
        // The last birth of a step falls at its very end, where rounding could make the age
        // slightly negative.
        const auto age = static_cast<float>(std::max(0.0, clock_ - p.birth));
        // A particle with no positive span counts as being at the end of its life, which avoids a
        // division by zero.
        const float t = span > 0 ? math::Clamp01(static_cast<float>((clock_ - p.birth) / span)) : 1.0f;
        Vector3 position = p.origin + p.velocity * age;
        // The fall is computed from the age alone: with gravity 10 and age 2 the particle is 20
        // units below its straight path.
        position.y -= 0.5f * _gravity * age * age;
        particles.push_back({position, Color::Lerp(_startColor, _endColor, t), math::Lerp(_startSize, _endSize, t)});
    }
    return particles;
}

// splitmix64: small, fast, and the same numbers on every compiler, which the standard distributions are not.
double ParticleSystem::NextRandom() {
    std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, so the result cannot round up to
    // 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

Vector3 ParticleSystem::NextDirection() {
    // Uniform over the spherical cap: the cosine of the angle from up is uniform between cos(spread) and 1.
    const float spread = std::clamp(_spreadAngle, 0.0f, 180.0f) * math::kDeg2Rad;
    // A spread of 0 gives a cosine of 1, straight up; 180 ranges from 1 down to -1. Each direction
    // takes two draws, this one first, so swapping or adding draws changes the particles a seed
    // produces.
    const auto cosine = static_cast<float>(1 - NextRandom() * (1 - std::cos(spread)));
    const float sine = std::sqrt(std::max(0.0f, 1 - cosine * cosine));
    const auto around = static_cast<float>(NextRandom() * 2 * math::kPi);
    return transform().rotation() * Vector3{sine * std::cos(around), cosine, sine * std::sin(around)};
}

void ParticleSystem::OnEnable() {
    if (_playOnAwake) {
        // Descendants are left to their own OnEnable and their own _playOnAwake.
        Play(false);
    }
}

// The clock keeps its value, since births and deaths are only measured against it and none remain.
void ParticleSystem::OnDisable() {
    playing_ = false;
    time_ = 0;
    owed_ = 0;
    living_.clear();
}

void ParticleSystem::Update() {
    const double dt = Time::deltaTime();
    // The negated comparison also catches NaN; a step of zero changes nothing.
    if (!(dt > 0) || !std::isfinite(dt)) {
        return;
    }
    if (playing_) {
        // A system that does not loop emits only for what is left of its duration.
        const double span = _loop ? dt : std::clamp(static_cast<double>(_duration) - time_, 0.0, dt);
        if (_emissionEnabled) {
            // Must run before clock_ advances, because clock_ is still the start of the step.
            // Without looping, a duration of 5 with time_ at 4.9 and a step of 0.25 leaves a span
            // of about 0.1.
            Emit(clock_, span);
        }
        time_ += dt;
        if (!_loop && time_ >= _duration) {
            // Time rests exactly on the duration rather than past it, and a negative duration
            // rests at 0.
            time_ = std::max(0.0, static_cast<double>(_duration));
            playing_ = false;
        }
    }
    clock_ += dt;
    // Runs whether or not the system plays, so particles outlive Stop. A particle whose whole life
    // fits inside the step is removed here too.
    std::erase_if(living_, [this](const Living& particle) { return particle.death <= clock_; });
}

void ParticleSystem::Emit(double from, double span) {
    if (!(_rateOverTime > 0) || !std::isfinite(_rateOverTime) || span <= 0) {
        return;
    }
    // At rate 10 a step of 0.25 owes 2.5: two are born and 0.5 is carried, so the next step
    // reaches 3 and bears three.
    owed_ += span * _rateOverTime;
    const double born = std::floor(owed_);
    owed_ -= born;
    const auto count = static_cast<std::int64_t>(born);
    const Vector3 origin = transform().position();
    // Births are spread over the step, so that a long frame does not make one wave that dies at once.
    for (std::int64_t i = 0; i < count; ++i) {
        // At the limit the remaining births and the carried fraction are dropped, so no burst
        // follows once room appears. Particles due to die in this step still count, as they are
        // erased after emission.
        if (static_cast<std::int64_t>(living_.size()) >= _maxParticles) {
            owed_ = 0;
            return;
        }
        // With a span of 0.2 and two births, they fall 0.1 and 0.2 after the start of the step.
        const double birth = from + span * static_cast<double>(i + 1) / static_cast<double>(count);
        const Vector3 velocity = NextDirection() * _startSpeed;
        living_.push_back({birth, birth + _startLifetime, origin, velocity});
    }
}

void ParticleSystem::Register() {
    TypeRegistry::Instance()
        .Register<ParticleSystem>("ParticleSystem")
        .Field("_duration", &ParticleSystem::_duration)
        .Field("_loop", &ParticleSystem::_loop)
        .Field("_playOnAwake", &ParticleSystem::_playOnAwake)
        .Field("_emissionEnabled", &ParticleSystem::_emissionEnabled)
        .Field("_rateOverTime", &ParticleSystem::_rateOverTime)
        .Field("_startLifetime", &ParticleSystem::_startLifetime)
        .Field("_maxParticles", &ParticleSystem::_maxParticles)
        .Field("_startSpeed", &ParticleSystem::_startSpeed)
        .Field("_spreadAngle", &ParticleSystem::_spreadAngle)
        .Field("_startColor", &ParticleSystem::_startColor)
        .Field("_endColor", &ParticleSystem::_endColor)
        .Field("_startSize", &ParticleSystem::_startSize)
        .Field("_endSize", &ParticleSystem::_endSize)
        .Field("_gravity", &ParticleSystem::_gravity)
        .Field("_seed", &ParticleSystem::_seed);
}

}  // namespace engine
