/*
 * Answers reachability afresh from the blocker's state on every call, so switching the blocker on
 * or off needs no notice to this object.
 */
#include "game/data/BattleObject.h"

namespace Project_Karvold {

bool BattleObject::Reachable() const {
    const engine::SceneObject* blocker = _pathBlockerator.Get();
    return blocker == nullptr || !blocker->IsActiveInTree();
}

void BattleObject::Register(engine::TypeRegistry& types) {
    types.Register<BattleObject>("BattleObject")
        .Field("_owner", &BattleObject::_owner)
        .Field("_pathBlockerator", &BattleObject::_pathBlockerator);
}

}  // namespace Project_Karvold
