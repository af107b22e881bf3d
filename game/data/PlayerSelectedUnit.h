#pragma once

#include <string>

#include "core/events/HandlerList.h"
#include "game/data/GameEntity.h"
#include "game/data/UnitInfo.h"

namespace Project_Karvold {

// The unit type the player's swipes spawn, held for the run only, as the unit's name key.
class PlayerSelectedUnit : public GameEntity {
public:
    // The default unit's key until something else is chosen.
    const std::string& Current();
    // An empty key is an ArgumentNullError; any other key is taken without checking the catalogue.
    void Change(const std::string& unitNameKey);
    // Back to the default unit; the callback runs even when nothing changes.
    void Reset();

    TorvaneInt::EventSystem::HandlerList<const std::string&> OnChange;

    static void Register(engine::TypeRegistry& types);

protected:
    void SetCurrent(const std::string& value);

private:
    std::string DefaultKey() const;

    engine::Ref<UnitInfo> _defaultUnit;
    std::string current;
};

}  // namespace Project_Karvold
