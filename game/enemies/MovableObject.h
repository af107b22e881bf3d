#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace toolkit {
class PositionTweener;
}

namespace Project_Karvold {

class CastleDurability;

// Scenery that moves towards its destination by the share of durability its castle part has lost, and, if asked,
// goes away with the part.
class MovableObject : public engine::Component {
public:
    void OnActivate() override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    void Cache();
    void HandleDurabilityChange(int durability);
    void UpdatePosition();
    // The tweener moves its object's local position; start and destination are world positions.
    engine::Vector3 InTweenerSpace(engine::Vector3 world) const;

    engine::Vector3 _destination;
    engine::Ref<toolkit::PositionTweener> _tweenPosition;
    bool _disableWithTarget = false;
    engine::Ref<CastleDurability> _target;
    bool isCached = false;
    engine::Vector3 start;
};

}  // namespace Project_Karvold
