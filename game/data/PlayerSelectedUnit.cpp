/*
 * Keeps the chosen unit's name key in memory and falls back to the default unit's key while none
 * is held. Change and Reset both go through SetCurrent, so each raises OnChange, whereas the lazy
 * fill in Current raises nothing.
 */
#include "game/data/PlayerSelectedUnit.h"

#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

std::string PlayerSelectedUnit::DefaultKey() const {
    // Without a default unit nothing is selected: the read gives the empty key.
    return _defaultUnit ? _defaultUnit->NameKey() : std::string();
}

const std::string& PlayerSelectedUnit::Current() {
    // An empty string stands for "not chosen yet", so without a default unit the fallback is tried
    // again on every read.
    if (current.empty())
        current = DefaultKey();
    return current;
}

void PlayerSelectedUnit::SetCurrent(const std::string& value) {
    // Stored before the handlers run, so a handler that reads Current gets the new key.
    current = value;
    OnChange.Invoke(current);
}

void PlayerSelectedUnit::Change(const std::string& unitNameKey) {
    if (unitNameKey.empty())
        throw engine::ArgumentNullError("unitNameKey");
    SetCurrent(unitNameKey);
}

void PlayerSelectedUnit::Reset() {
    SetCurrent(DefaultKey());
}

void PlayerSelectedUnit::Register(engine::TypeRegistry& types) {
    types.Register<PlayerSelectedUnit>("PlayerSelectedUnit")
        .Base<GameEntity>()
        .Field("_defaultUnit", &PlayerSelectedUnit::_defaultUnit)
        .Required();
}

}  // namespace Project_Karvold
