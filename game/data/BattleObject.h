#pragma once

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace Project_Karvold {

// On every player unit, enemy soldier and castle part: targets of every kind are passed around as this.
class BattleObject : public engine::Component {
public:
    Owners Owner() const { return _owner; }
    // True when no blocker is set (or it was destroyed); otherwise only while the blocker is inactive.
    bool Reachable() const;

    static void Register(engine::TypeRegistry& types);

private:
    Owners _owner = Owners::Player;
    engine::Ref<engine::SceneObject> _pathBlockerator;
};

}  // namespace Project_Karvold
