#pragma once

#include "game/combat/Projectile.h"
#include "game/data/BattleObject.h"
#include "platform/engine/Object.h"

namespace Project_Karvold {

// An archer's arrow: shot at where its target stands at launch; whether it hurts is for the archer to judge on arrival.
class Arrow final : public Projectile {
public:
    BattleObject* Target() const { return target.Get(); }

    // Launches from `from` at the target's current position. A null target is an ArgumentNullError "target".
    void Construct(engine::Vector3 from, BattleObject* target);

    static void Register(engine::TypeRegistry& types);

private:
    engine::Ref<BattleObject> target;
};

}  // namespace Project_Karvold
