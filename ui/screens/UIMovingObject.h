#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"

namespace toolkit {
class HitArea;
class PositionTweener;
}  // namespace toolkit

namespace Project_Karvold::UI {

enum class Directions : std::int32_t { None = 0, ToBegining = 1, ToFinish = 2 };

// A UI element that slides between a hidden start point and a shown end point with the position tweener of its
// object. While it slides its hit areas (its own and its direct children's) take no touches, and a new move is
// refused; the move counts as done once the tween is 90% of the way there.
class UIMovingObject : public engine::Component {
public:
    // Ignored while blocked or already within 0.01 of the end point. Instant puts the element there at once and
    // ends a running move.
    void ToFinish(bool instant);
    void ToBeginning(bool instant);
    void Block(bool value) { isBlocking = value; }
    void SetDuration(float seconds);
    // The tweener's duration; 0 without one.
    float Duration() const;
    Directions Direction() const { return direction; }

    // Lands a running move at its target at once, so the element is idle and in place when it comes back.
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    // The tweener of the element's own object; a MissingComponentError when there is none.
    toolkit::PositionTweener& Tween() const;
    void Move(Directions towards, bool instant);
    void EndMove();
    void SetHitAreasEnabled(bool enabled);

    bool isBlocking = false;
    std::vector<engine::Ref<toolkit::HitArea>> colliders;
    bool collidersCollected = false;
    Directions direction = Directions::None;
    std::uint64_t progressSubscription = 0;
};

}  // namespace Project_Karvold::UI

KARVOLD_ENUM(Project_Karvold::UI::Directions, {"None", 0}, {"ToBegining", 1}, {"ToFinish", 2});
