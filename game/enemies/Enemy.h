#pragma once

#include <optional>

#include "game/data/MarkerComponents.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class NavAgent;
}

namespace Project_Karvold {

class AgressionArea;
class CastleDurability;
class UnitMovement;

// An enemy soldier: the area it guards, its temper, and the castle part it stands on, if any. A soldier on a castle
// part cannot walk while the part stands; it sinks as the part loses durability and is free once the part is gone.
class Enemy : public UnitComponent {
public:
    AgressionArea* Area() const { return _agressionArea.Get(); }
    bool IsArgressive() const { return _isAgressive; }
    CastleDurability* CastleObject() const { return _castleObject.Get(); }
    bool IncludeInProgress() const { return _includeInProgress; }
    bool IsOnTheGround() const { return _isOnTheGround; }
    // The post the soldier's group walks back to; the current position until one was set.
    engine::Vector3 StartPoint();

    void OnActivate() override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    void CacheNavigation();
    void HandleDurabilityChange(int durability);
    void MoveDown(float percent);

    engine::Ref<AgressionArea> _agressionArea;
    bool _isAgressive = false;
    engine::Ref<CastleDurability> _castleObject;
    bool _includeInProgress = true;
    bool _isOnTheGround = true;

    std::optional<engine::Vector3> startPoint;
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<UnitMovement> movement;
    std::optional<engine::Vector3> initialPosition;
    bool isSubscribed = false;
};

}  // namespace Project_Karvold
