#include "game/data/PlayerStageNumber.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/storage/StoredPreferences.h"

namespace Project_Karvold {

void PlayerStageNumber::EnsureLoaded() {
    if (!current)
        current = engine::PreferencesIn(services()).GetInt(Key(), 1);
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

void PlayerStageNumber::StageComplete() {
    // Wraps like the platform's unchecked integers rather than overflowing.
    SetCurrent(static_cast<int>(static_cast<unsigned int>(Current()) + 1u));
}

void PlayerStageNumber::Register(engine::TypeRegistry& types) {
    types.Register<PlayerStageNumber>("PlayerStageNumber").Base<GameEntity>();
}

}  // namespace Project_Karvold
