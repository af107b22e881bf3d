#pragma once

#include <optional>
#include <vector>

#include "core/events/HandlerList.h"
#include "core/events/TorvaneEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

namespace engine {
class ParticleEmitter;
}

namespace Project_Karvold {

// A one-shot particle effect on the root of an effect template: placed at a target, played, and over when its
// longest particle effect's main duration has run or when it is deactivated before that.
class VFX : public engine::Component {
public:
    static constexpr float ADDITIONAL_Y = 0.1f;

    // (sender: the effect, null) once per play, when it has run its course or was cut short.
    TorvaneInt::EventSystem::HandlerList<engine::Object*, const TorvaneInt::EventSystem::EventArgs*> OnHide;

    // Puts the effect ADDITIONAL_Y above the target; it stays there when the target moves. The first time, it
    // collects the particle effects of its own object and of its direct children, in child order; without one on
    // its own object, a MissingComponentError, and nothing is collected.
    void Construct(const engine::SceneObject& target);
    // Plays the collected particle effects and starts the wait for the longest main duration among them. Ignored
    // while that wait runs.
    void Play();

    bool IsPlaying() const { return static_cast<bool>(hideCoroutine); }
    // The collected particle effects; empty before the first Construct.
    std::vector<engine::ParticleEmitter*> ParticleEmitters() const;

    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    engine::Routine Hiding(float seconds);

    std::optional<std::vector<engine::Ref<engine::ParticleEmitter>>> particleSystems;
    engine::RoutineHandle hideCoroutine;
};

}  // namespace Project_Karvold
