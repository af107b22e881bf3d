/*
 * Emits particles over time and tells where they are on request. Each frame, OnFrame has Emit add
 * the births due in that step, then moves clock_ on and drops the particles whose death has come.
 * A particle stores only its birth, death, origin and velocity; Particles() works out position,
 * colour and size from those, so nothing is moved frame by frame. Stopping ends emission and lets
 * living particles run out, while deactivating removes them at once. Play resets the random state
 * from the seed, so the draws repeat from one Play to the next.
 */
#include "platform/engine/effects/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

std::vector<ParticleEmitter*> ParticleEmitter::Systems(bool withChildren) {
    std::vector<ParticleEmitter*> systems{this};
    if (withChildren) {
        // The search starts at the children, so this system is listed once, at the front.
        for (Transform* child : transform().children()) {
            for (ParticleEmitter* system : child->sceneObject().FindAllInChildren<ParticleEmitter>(false)) {
                systems.push_back(system);
            }
        }
    }
    return systems;
}

void ParticleEmitter::Play(bool withChildren) {
    std::vector<ParticleEmitter*> started;
    for (ParticleEmitter* system : Systems(withChildren)) {
        // A system already playing is left alone: its time and random state go on, and its onPlay
        // is not invoked.
        if (!system->playing_) {
            system->playing_ = true;
            system->time_ = 0;
            system->owed_ = 0;
            // Going through 32 bits keeps a negative seed from being sign-extended: -1 starts as
            // 4294967295.
            system->random_ = static_cast<std::uint64_t>(static_cast<std::uint32_t>(system->_seed));
            started.push_back(system);
        }
    }
    // Every system is playing before anyone hears of it.
    for (ParticleEmitter* system : started)
        system->onPlay.Invoke();
}

void ParticleEmitter::Stop(bool withChildren) {
    for (ParticleEmitter* system : Systems(withChildren)) {
        system->playing_ = false;
    }
}

std::vector<double> ParticleEmitter::RemainingLifetimes() const {
    std::vector<double> remaining;
    remaining.reserve(living_.size());
    for (const Living& particle : living_) {
        remaining.push_back(particle.death - clock_);
    }
    return remaining;
}

std::vector<ParticleEmitter::Particle> ParticleEmitter::Particles() const {
    std::vector<Particle> particles;
    particles.reserve(living_.size());
    for (const Living& p : living_) {
        const double span = p.death - p.birth;
        const auto age = static_cast<float>(std::max(0.0, clock_ - p.birth));
        const float t = span > 0 ? math::Clamp01(static_cast<float>((clock_ - p.birth) / span)) : 1.0f;
        Vector3 position = p.origin + p.velocity * age;
        // Closed form of a fall at constant pull: gravity 10 and age 2 give a drop of 20, along
        // the world's y however the object is turned. The fields are read now, so changing the
        // gravity also shifts particles already in flight.
        position.y -= 0.5f * _gravity * age * age;
        particles.push_back({position, Color::Lerp(_startColor, _endColor, t), math::Lerp(_startSize, _endSize, t)});
    }
    return particles;
}

// splitmix64: small, fast, and the same numbers on every compiler, which the standard distributions are not.
double ParticleEmitter::NextRandom() {
    std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fill a double's precision, and scaling by 2^-53 gives a number from 0 up to
    // but not including 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

Vector3 ParticleEmitter::NextDirection() {
    // Uniform over the spherical cap: the cosine of the angle from up is uniform between cos(spread) and 1.
    const float spread = std::clamp(_spreadAngle, 0.0f, 180.0f) * math::kDeg2Rad;
    const auto cosine = static_cast<float>(1 - NextRandom() * (1 - std::cos(spread)));
    // Rounding could push the difference just below 0, and the square root would then be NaN.
    const float sine = std::sqrt(std::max(0.0f, 1 - cosine * cosine));
    const auto around = static_cast<float>(NextRandom() * 2 * math::kPi);
    return transform().rotation() * Vector3{sine * std::cos(around), cosine, sine * std::sin(around)};
}

void ParticleEmitter::OnActivate() {
    if (_playOnCreate) {
        // Children are left out: each one starts by its own _playOnCreate.
        Play(false);
    }
}

void ParticleEmitter::OnDeactivate() {
    playing_ = false;
    time_ = 0;
    owed_ = 0;
    living_.clear();
}

void ParticleEmitter::OnFrame(const engine::Frame& frame) {
    const double dt = frame.stepSeconds;
    // Written as a negation so that NaN is caught too; one such step would spoil clock_ for good.
    if (!(dt > 0) || !std::isfinite(dt)) {
        return;
    }
    if (playing_) {
        // A system that does not loop emits only for what is left of its duration.
        const double span = _loop ? dt : std::clamp(static_cast<double>(_duration) - time_, 0.0, dt);
        if (_emissionEnabled) {
            // Must run before clock_ moves on, because `from` is the start of the step.
            Emit(clock_, span);
        }
        time_ += dt;
        if (!_loop && time_ >= _duration) {
            time_ = std::max(0.0, static_cast<double>(_duration));
            playing_ = false;
        }
    }
    // Runs whether playing or not, so particles still die after a stop.
    clock_ += dt;
    std::erase_if(living_, [this](const Living& particle) { return particle.death <= clock_; });
}

void ParticleEmitter::Emit(double from, double span) {
    if (!(_emissionRate > 0) || !std::isfinite(_emissionRate) || span <= 0) {
        return;
    }
    // Fractions are carried over: at a rate of 10 and steps of 0.25 s, 2.5 are owed, 2 are born
    // and 0.5 stays, so the next step gives 3.
    owed_ += span * _emissionRate;
    const double born = std::floor(owed_);
    owed_ -= born;
    const auto count = static_cast<std::int64_t>(born);
    const Vector3 origin = transform().position();
    // Births are spread over the step, so that a long frame does not make one wave that dies at once.
    for (std::int64_t i = 0; i < count; ++i) {
        if (static_cast<std::int64_t>(living_.size()) >= _maxParticles) {
            // The debt is dropped when full; otherwise it would burst out as soon as there is
            // room.
            owed_ = 0;
            return;
        }
        // i + 1 puts the last birth at the end of the span: two births in 0.25 s come at 0.125 and
        // 0.25.
        const double birth = from + span * static_cast<double>(i + 1) / static_cast<double>(count);
        const Vector3 velocity = NextDirection() * _startSpeed;
        // Death is fixed here, so a later change of _lifetime affects new particles only.
        living_.push_back({birth, birth + _lifetime, origin, velocity});
    }
}

void ParticleEmitter::Register(engine::TypeRegistry& types) {
    types.Register<ParticleEmitter>("ParticleEmitter")
        .Field("_duration", &ParticleEmitter::_duration)
        .Field("_loop", &ParticleEmitter::_loop)
        .Field("_playOnCreate", &ParticleEmitter::_playOnCreate)
        .Field("_emissionEnabled", &ParticleEmitter::_emissionEnabled)
        .Field("_emissionRate", &ParticleEmitter::_emissionRate)
        .Field("_lifetime", &ParticleEmitter::_lifetime)
        .Field("_maxParticles", &ParticleEmitter::_maxParticles)
        .Field("_startSpeed", &ParticleEmitter::_startSpeed)
        .Field("_spreadAngle", &ParticleEmitter::_spreadAngle)
        .Field("_startColor", &ParticleEmitter::_startColor)
        .Field("_endColor", &ParticleEmitter::_endColor)
        .Field("_startSize", &ParticleEmitter::_startSize)
        .Field("_endSize", &ParticleEmitter::_endSize)
        .Field("_gravity", &ParticleEmitter::_gravity)
        .Field("_seed", &ParticleEmitter::_seed);
}

}  // namespace engine
