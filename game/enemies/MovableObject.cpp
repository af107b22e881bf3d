/*
 * Slides an object along the line from its starting place to _destination as the castle part in
 * _target loses durability. Activation records the start and subscribes to the part's changes;
 * each change recomputes the end point from the part's durability ratio and plays the tweener
 * towards it. Positions are kept in world space and converted only when handed to the tweener.
 */
#include "game/enemies/MovableObject.h"

#include "game/enemies/CastleDurability.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/tween/PositionTweener.h"

namespace Project_Karvold {

using DurabilityHandler = TorvaneInt::EventSystem::Handler<int>;

void MovableObject::Cache() {
    // The start is taken once. Activating again after the object has moved would otherwise record
    // the shifted place as the start and bend every later position.
    if (isCached)
        return;
    if (!_tweenPosition)
        _tweenPosition = GetComponent<toolkit::PositionTweener>();
    if (!_tweenPosition)
        throw engine::MissingComponentError("PositionTweener", name());
    start = transform().position();
    _tweenPosition->SetFrom(InTweenerSpace(start));
    isCached = true;
}

void MovableObject::OnActivate() {
    Cache();
    if (!_target)
        throw engine::NullReferenceError("The MovableObject on '" + name() +
                                         "' has no _target: the castle part that moves it must be set.");
    _target->OnDurabilityChange.Subscribe(DurabilityHandler::Of<&MovableObject::HandleDurabilityChange>(this));
}

void MovableObject::OnDeactivate() {
    // The Ref may be empty by now if the part was destroyed first.
    if (CastleDurability* target = _target.Get())
        target->OnDurabilityChange.Unsubscribe(DurabilityHandler::Of<&MovableObject::HandleDurabilityChange>(this));
}

// At 0 the object is not sent to its destination: it is switched off or left to whatever move was
// last played.
void MovableObject::HandleDurabilityChange(int durability) {
    if (durability > 0)
        UpdatePosition();
    else if (_disableWithTarget)
        sceneObject().SetActive(false);
}

void MovableObject::UpdatePosition() {
    // The casts come before the division, as integers would drop the fraction. With 30 of 40 left
    // e is 0.25, so an object going from x 0 to x 8 is sent to x 2.
    const float e = 1.0f - static_cast<float>(_target->Durability()) / static_cast<float>(_target->MaxDurability());
    const engine::Vector3 end = start + (_destination - start) * e;
    _tweenPosition->SetTo(InTweenerSpace(end));
    _tweenPosition->Play(engine::TweenDirection::Forward);
}

engine::Vector3 MovableObject::InTweenerSpace(engine::Vector3 world) const {
    // The tweener may be assigned from another object, so its own parent decides the space;
    // without a parent, local and world positions are the same.
    const engine::Transform* parent = _tweenPosition->transform().parent();
    return parent ? parent->InverseTransformPoint(world) : world;
}

void MovableObject::Register(engine::TypeRegistry& types) {
    types.Register<MovableObject>("MovableObject")
        .Field("_destination", &MovableObject::_destination)
        .Field("_tweenPosition", &MovableObject::_tweenPosition)
        .Field("_disableWithTarget", &MovableObject::_disableWithTarget)
        .Field("_target", &MovableObject::_target);
}

}  // namespace Project_Karvold
