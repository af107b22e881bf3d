#pragma once

#include <optional>

#include "core/events/HandlerList.h"
#include "core/events/TorvaneEvent.h"
#include "core/values/efloat.h"
#include "core/values/eint.h"
#include "game/data/BattleObject.h"
#include "game/data/MarkerComponents.h"

namespace Project_Karvold {

// A unit's blow: damage, attack speed and range, and the target it fights. The blow itself lands when the attack
// clip calls Attack(); whoever listens to OnDealDamage applies the damage.
class UnitAttack : public UnitComponent {
public:
    // Scrambled copies of the editor values, made on first read; later changes to the editor values do not count.
    int Damage();
    float AttackSpeed();
    float Range();

    BattleObject* Target() const { return target.Get(); }
    void SetTarget(BattleObject* value) { target = value; }

    // Called by the attack clip at the moment of the blow.
    void Attack() { DealDamage(); }

    TorvaneInt::EventSystem::HandlerList<engine::Object*, const TorvaneInt::EventSystem::EventArgs*> OnDealDamage;

    static void Register(engine::TypeRegistry& types);

protected:
    virtual void DealDamage();

    int _damage = 10;
    float _attackSpeed = 1.0f;
    float _range = 0.1f;

private:
    std::optional<TorvaneInt::SmartVariables::eint> damage;
    std::optional<TorvaneInt::SmartVariables::efloat> aspd;
    std::optional<TorvaneInt::SmartVariables::efloat> range;
    engine::Ref<BattleObject> target;
};

}  // namespace Project_Karvold
