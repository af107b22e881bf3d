#include "platform/engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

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
    remaining.reserve(deaths_.size());
    for (double death : deaths_) {
        remaining.push_back(death - clock_);
    }
    return remaining;
}

void ParticleSystem::OnEnable() {
    if (_playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    time_ = 0;
    owed_ = 0;
    deaths_.clear();
}

void ParticleSystem::Update() {
    const double dt = Time::deltaTime();
    if (!(dt > 0) || !std::isfinite(dt)) {
        return;
    }
    if (playing_) {
        // A system that does not loop emits only for what is left of its duration.
        const double span = _loop ? dt : std::clamp(static_cast<double>(_duration) - time_, 0.0, dt);
        if (_emissionEnabled) {
            Emit(clock_, span);
        }
        time_ += dt;
        if (!_loop && time_ >= _duration) {
            time_ = std::max(0.0, static_cast<double>(_duration));
            playing_ = false;
        }
    }
    clock_ += dt;
    std::erase_if(deaths_, [this](double death) { return death <= clock_; });
}

void ParticleSystem::Emit(double from, double span) {
    if (!(_rateOverTime > 0) || !std::isfinite(_rateOverTime) || span <= 0) {
        return;
    }
    owed_ += span * _rateOverTime;
    const double born = std::floor(owed_);
    owed_ -= born;
    const auto count = static_cast<std::int64_t>(born);
    // Births are spread over the step, so that a long frame does not make one wave that dies at once.
    for (std::int64_t i = 0; i < count; ++i) {
        if (static_cast<std::int64_t>(deaths_.size()) >= _maxParticles) {
            owed_ = 0;
            return;
        }
        const double birth = from + span * static_cast<double>(i + 1) / static_cast<double>(count);
        deaths_.push_back(birth + _startLifetime);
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
        .Field("_maxParticles", &ParticleSystem::_maxParticles);
}

}  // namespace engine
