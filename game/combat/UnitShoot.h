#pragma once

#include <utility>
#include <vector>

#include "game/combat/Arrow.h"
#include "game/combat/Projectile.h"
#include "game/data/BattleObject.h"
#include "game/units/UnitAttack.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Project_Karvold {

// An archer's attack: each blow of the attack clip launches an arrow from the launch point at the target's position
// of that moment. An arrow that lands within the damage area of its target subtracts Damage() from its health, or
// takes one point off a castle part, and then raises OnDealDamage; a miss raises nothing.
class UnitShoot final : public UnitAttack {
public:
    static constexpr float DEFAULT_DAMAGE_AREA = 0.25f;

    // An archer leaving the field gives up its arrows in flight: they land without effect.
    void OnDeactivate() override;
    void OnDestroyed() override;

    static void Register(engine::TypeRegistry& types);

protected:
    void DealDamage() override;

private:
    using ArrowTarget = std::pair<engine::Ref<Arrow>, engine::Ref<BattleObject>>;

    void HandleArrowPosition(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs* args);
    void Forget(Arrow& arrow);
    void ForgetAll();
    // Hurts the target the arrow landed at; false when there was nothing left to hurt.
    bool Hit(BattleObject& target);

    engine::Ref<Projectile> _prefab;
    float _projectileDamageArea = DEFAULT_DAMAGE_AREA;
    engine::Ref<engine::Transform> _projectilePoint;
    std::vector<ArrowTarget> arrowTargets;  // in launch order
};

}  // namespace Project_Karvold
