/*
 * Loads the player's stage number from the preferences on first use, holds a loaded number within
 * the campaign's stages and writes each change back. The number and the range may arrive in either
 * order: EnsureLoaded and KeepWithin both call BringIntoRange, which does nothing until both are
 * known.
 */
#include "game/data/PlayerStageNumber.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/storage/StoredPreferences.h"

namespace Project_Karvold {

void PlayerStageNumber::EnsureLoaded() {
    if (!current) {
        current = engine::PreferencesIn(services()).GetInt(Key(), 1);
        BringIntoRange();
    }
}

// The stored text is left as it is: reading stores nothing, and the next stage completed overwrites it.
void PlayerStageNumber::BringIntoRange() {
    if (lastStage < 1 || !current || (*current >= 1 && *current <= lastStage))
        return;
    // With 10 stages, a stored 14 becomes 10 and a stored -3 becomes 1.
    const int kept = std::clamp(*current, 1, lastStage);
    engine::Log::Warning("The stored stage number " + std::to_string(*current) + " (" + Key() +
                         ") is outside the campaign's stages 1 to " + std::to_string(lastStage) + ": stage " +
                         std::to_string(kept) + " is played.");
    current = kept;
}

void PlayerStageNumber::KeepWithin(int last) {
    lastStage = std::max(last, 0);
    BringIntoRange();
}

int PlayerStageNumber::Current() {
    EnsureLoaded();
    return *current;
}

void PlayerStageNumber::SetCurrent(int value) {
    EnsureLoaded();
    current = value;
    engine::PreferencesIn(services()).SetInt(Key(), value);
    OnChange.Invoke(value);
}

// Goes through SetCurrent, so the new number is stored and announced at once; lastStage does not
// stop it here.
void PlayerStageNumber::StageComplete() {
    // Wraps like the platform's unchecked integers rather than overflowing.
    SetCurrent(static_cast<int>(static_cast<unsigned int>(Current()) + 1u));
}

void PlayerStageNumber::Register(engine::TypeRegistry& types) {
    types.Register<PlayerStageNumber>("PlayerStageNumber").Base<GameEntity>();
}

}  // namespace Project_Karvold
