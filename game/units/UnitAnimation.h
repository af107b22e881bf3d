#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "game/data/GameEnums.h"
#include "game/data/MarkerComponents.h"
#include "game/units/Sibling.h"

namespace engine {
class ClipPlayer;
}

namespace Project_Karvold {

class UnitStateMachine;
class UnitAttack;

// Turns the unit's state into its animation: idle, walking, the attack loop at the attack speed, death.
class UnitAnimation : public UnitComponent {
public:
    static constexpr std::string_view DEATH_TRIGGER = "Death";
    static constexpr std::string_view ATTACK = "Attack";
    static constexpr std::string_view IDLE = "Idle";
    static constexpr float DEFAULT_SPEED = 1.0f;

    UnitAnimation();

    void Idle();
    void Walk();
    void Fight();
    void Death();

    void OnActivate() override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    // Looks up every sibling at once, so that a unit built without one fails as it is enabled.
    void Cache();
    void HandleState(engine::Object* sender, UnitStates state);
    engine::ClipPlayer& Controller() const;

    Sibling<UnitStateMachine> stateMachine{*this, "UnitStateMachine"};
    Sibling<engine::ClipPlayer> animator{*this, "ClipPlayer"};
    Sibling<UnitAttack> attack{*this, "UnitAttack"};
    std::map<UnitStates, void (UnitAnimation::*)()> stateAnimations;
    std::vector<UnitStates> supportedStates;
};

}  // namespace Project_Karvold
