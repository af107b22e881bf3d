/*
 * Hands out a unit's combat values, each copied from its editor field on first read, and turns the
 * attack clip's call into an event.
 */
#include "game/units/UnitAttack.h"

#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

using TorvaneInt::SmartVariables::efloat;
using TorvaneInt::SmartVariables::eint;

int UnitAttack::Damage() {
    if (!damage)
        damage = eint(_damage);
    return static_cast<int>(*damage);
}

float UnitAttack::AttackSpeed() {
    if (!aspd)
        aspd = efloat(_attackSpeed);
    return static_cast<float>(*aspd);
}

float UnitAttack::Range() {
    if (!range)
        range = efloat(_range);
    return static_cast<float>(*range);
}

void UnitAttack::DealDamage() {
    // No details travel with the event; a listener gets this attack as the sender and can read
    // Damage() and Target() from it.
    OnDealDamage.Invoke(this, nullptr);
}

void UnitAttack::Register(engine::TypeRegistry& types) {
    types.Register<UnitAttack>("UnitAttack")
        .Field("_damage", &UnitAttack::_damage)
        .Field("_attackSpeed", &UnitAttack::_attackSpeed)
        .Field("_range", &UnitAttack::_range)
        .Method("Attack", &UnitAttack::Attack);
}

}  // namespace Project_Karvold
