/*
 * Drives a position tweener towards one of its two ends and keeps touches off the element on the
 * way. Both public moves go through Move, which marks the direction and listens to the tweener's
 * progress; EndMove undoes both once the tween is far enough. The direction is the shared state:
 * anything but None means a move is running.
 */
#include "ui/screens/UIMovingObject.h"

#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/tween/PositionTweener.h"
#include "platform/ui/widgets/HitArea.h"

namespace Project_Karvold::UI {

namespace {
constexpr float ARRIVED_DISTANCE = 0.01f;
constexpr float FINISH_FACTOR = 0.9f;
constexpr float BEGINNING_FACTOR = 0.1f;
}  // namespace

toolkit::PositionTweener& UIMovingObject::Tween() const {
    auto* tween = GetComponent<toolkit::PositionTweener>();
    if (!tween)
        throw engine::MissingComponentError("PositionTweener", name());
    return *tween;
}

void UIMovingObject::ToFinish(bool instant) {
    Move(Directions::ToFinish, instant);
}

void UIMovingObject::ToBeginning(bool instant) {
    Move(Directions::ToBegining, instant);
}

void UIMovingObject::Move(Directions towards, bool instant) {
    if (isBlocking)
        return;
    toolkit::PositionTweener& tween = Tween();
    const bool forward = towards == Directions::ToFinish;
    const engine::Vector3 target = forward ? tween.to() : tween.from();
    if (engine::Vector3::Distance(tween.value(), target) <= ARRIVED_DISTANCE)
        return;
    if (instant) {
        // A move left running would wait for a report that never comes and refuse every later move.
        if (direction != Directions::None)
            EndMove();
        // The tweener is switched off first, so that it does not carry the element away from the
        // target again.
        tween.SetEnabled(false);
        tween.SetValue(target);
        return;
    }
    if (direction != Directions::None)
        return;
    direction = towards;
    tween.SetEnabled(true);
    tween.Play(forward ? engine::TweenDirection::Forward : engine::TweenDirection::Reverse);
    SetHitAreasEnabled(false);
    progressSubscription = tween.onUpdate.Add([this, forward](float factor, bool) {
        // EndMove removes this very handler while it is running, so nothing may follow that call
        // here.
        if (forward ? factor >= FINISH_FACTOR : factor <= BEGINNING_FACTOR)
            EndMove();
    });
}

void UIMovingObject::EndMove() {
    // Zero stands for no subscription, which lets EndMove run when nothing is moving.
    if (progressSubscription != 0) {
        if (auto* tween = GetComponent<toolkit::PositionTweener>())
            tween->onUpdate.Remove(progressSubscription);
        progressSubscription = 0;
    }
    SetHitAreasEnabled(true);
    direction = Directions::None;
}

void UIMovingObject::OnDeactivate() {
    // Read before EndMove, which resets the direction to None.
    const Directions running = direction;
    EndMove();
    auto* tween = GetComponent<toolkit::PositionTweener>();
    if (running == Directions::None || !tween)
        return;
    // Left enabled, the tweener would go on from half-way when the element comes back.
    tween->SetEnabled(false);
    if (running == Directions::ToFinish) {
        tween->SetValue(tween->to());
    } else {
        tween->SetValue(tween->from());
        tween->Rewind();
    }
}

void UIMovingObject::SetHitAreasEnabled(bool enabled) {
    if (!collidersCollected) {
        // Gathered at first use, with null for each object that has no hit area; those nulls are
        // erased before the list is kept.
        colliders.emplace_back(GetComponent<toolkit::HitArea>());
        for (engine::Transform* child : transform().children())
            colliders.emplace_back(child->sceneObject().GetComponent<toolkit::HitArea>());
        std::erase(colliders, nullptr);
        collidersCollected = true;
    }
    // A hit area can be destroyed after it was gathered, so each reference is tested again.
    for (const auto& collider : colliders)
        if (collider)
            collider->SetEnabled(enabled);
}

// Throws without a tweener, whereas Duration answers 0.
void UIMovingObject::SetDuration(float seconds) {
    Tween().SetDuration(seconds);
}

float UIMovingObject::Duration() const {
    const auto* tween = GetComponent<toolkit::PositionTweener>();
    return tween ? tween->duration() : 0;
}

void UIMovingObject::Register(engine::TypeRegistry& types) {
    types.Register<UIMovingObject>("UIMovingObject");
}

}  // namespace Project_Karvold::UI
