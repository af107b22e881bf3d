/*
 * Turns three event channels into pooled effects. Castle collisions and health values at or below
 * zero lead to Add, which obtains an effect by template name, starts it at the sender's object and
 * lists it in currentVFXs. An effect leaves the list through its own OnHide, which leads to
 * Remove, or through Clear when the battle screen closes. Both unsubscribe from OnHide before the
 * release, and that order must stay, because an effect deactivated while playing reports OnHide.
 */
#include "game/effects/VFXController.h"

#include <algorithm>
#include <string>

#include "game/data/BattleObject.h"
#include "game/data/GameEnums.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

namespace {

using Notification = TorvaneInt::EventSystem::EmptyEvent::Handler;
using HealthHandler = TorvaneInt::EventSystem::IntEvent::Handler;
using HideHandler = TorvaneInt::EventSystem::Handler<engine::Object*, const TorvaneInt::EventSystem::EventArgs*>;

// The object a channel's sender stands for: a component's object, or the object itself.
const engine::SceneObject* ObjectOf(const engine::Object* sender) {
    // A null sender, or one that is neither a component nor a scene object, gives null; Add and
    // HandleUnitHealthChange report that as a missing target.
    if (const auto* component = dynamic_cast<const engine::Component*>(sender))
        return &component->sceneObject();
    return dynamic_cast<const engine::SceneObject*>(sender);
}

// An unset template gives an empty name, which Add rejects with an ArgumentNullError before it
// asks the pool.
std::string_view PrefabName(const engine::Ref<VFX>& prefab) {
    return prefab ? std::string_view(prefab->name()) : std::string_view();
}

}  // namespace

void VFXController::OnFirstFrame(const engine::Frame& /*frame*/) {
    if (subscribed)
        return;
    // All three channels are checked before the first subscription, so a failure here leaves none
    // subscribed and the flag false.
    if (!_onScreenClose || !_onUnitCollisionWithCastle || !_onUnitHealthChange)
        throw engine::NullReferenceError("The VFXController '" + name() +
                                         "' is missing a channel (_onScreenClose, _onUnitCollisionWithCastle, "
                                         "_onUnitHealthChange).");
    _onScreenClose->Subscribe(Notification::Of<&VFXController::HandleScreenClose>(this));
    _onUnitCollisionWithCastle->Subscribe(Notification::Of<&VFXController::HandleUnitCollisionWithCastle>(this));
    _onUnitHealthChange->Subscribe(HealthHandler::Of<&VFXController::HandleUnitHealthChange>(this));
    subscribed = true;
}

void VFXController::OnDestroyed() {
    // The effects showing may outlive this controller, and the channels outlive the scene.
    for (const engine::Ref<VFX>& vfx : currentVFXs)
        if (vfx)
            vfx->OnHide.Unsubscribe(HideHandler::Of<&VFXController::HandleVFXHide>(this));
    currentVFXs.clear();
    // Without a completed OnFirstFrame there is nothing to unsubscribe, and the channel pointers
    // may still be null.
    if (!subscribed)
        return;
    _onScreenClose->Unsubscribe(Notification::Of<&VFXController::HandleScreenClose>(this));
    _onUnitCollisionWithCastle->Unsubscribe(Notification::Of<&VFXController::HandleUnitCollisionWithCastle>(this));
    _onUnitHealthChange->Unsubscribe(HealthHandler::Of<&VFXController::HandleUnitHealthChange>(this));
    subscribed = false;
}

void VFXController::Add(std::string_view name, const engine::SceneObject* target) {
    if (name.empty())
        throw engine::ArgumentNullError("name");
    if (!target)
        throw engine::ArgumentNullError("target");
    if (!_pool)
        throw engine::NullReferenceError("The VFXController '" + this->name() + "' has no pool (_pool).");
    // The arguments and the pool reference are checked before this call, so a bad request takes no
    // effect out of the pool.
    VFX& vfx = _pool->Obtain(name);
    vfx.Construct(*target);
    vfx.Play();
    vfx.OnHide.Subscribe(HideHandler::Of<&VFXController::HandleVFXHide>(this));
    currentVFXs.emplace_back(&vfx);
}

void VFXController::Remove(VFX& vfx) {
    // Off its notification first, so that the release, which deactivates it, does not report back here.
    vfx.OnHide.Unsubscribe(HideHandler::Of<&VFXController::HandleVFXHide>(this));
    std::erase(currentVFXs, engine::Ref<VFX>(&vfx));
    _pool->Release(&vfx);
}

void VFXController::Clear() {
    // Taken off the list first: a release that ends up adding an effect must find none of these still listed.
    std::vector<engine::Ref<VFX>> showing;
    showing.swap(currentVFXs);
    for (const engine::Ref<VFX>& vfx : showing) {
        // An effect destroyed while showing reads null and cannot be given back.
        if (!vfx)
            continue;
        vfx->OnHide.Unsubscribe(HideHandler::Of<&VFXController::HandleVFXHide>(this));
        if (_pool)
            _pool->Release(vfx);
    }
}

void VFXController::HandleScreenClose(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) {
    // Only the closing of the screen set in _battleScreen counts. The first test keeps an unset
    // screen from matching a sender without an object, as both would be null.
    if (_battleScreen && ObjectOf(sender) == _battleScreen.Get())
        Clear();
}

void VFXController::HandleUnitCollisionWithCastle(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) {
    Add(PrefabName(_collisionWithCastlePrefab), ObjectOf(sender));
}

void VFXController::HandleUnitHealthChange(engine::Object* sender, const int& health) {
    // A health of 1 is ignored, while 0 or -2 leads to a death effect. Each such notification adds
    // its own effect, as nothing here remembers earlier ones.
    if (health > 0)
        return;
    const engine::SceneObject* unit = ObjectOf(sender);
    if (!unit)
        throw engine::ArgumentNullError("target");
    const auto* battleObject = unit->GetComponent<BattleObject>();
    if (!battleObject)
        throw engine::MissingComponentError("BattleObject", unit->name());
    // AI units get the effect of _aiUnitDeathPrefab; any other owner gets that of
    // _playerUnitDeathPrefab.
    Add(PrefabName(battleObject->Owner() == Owners::AI ? _aiUnitDeathPrefab : _playerUnitDeathPrefab), unit);
}

void VFXController::HandleVFXHide(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) {
    if (auto* vfx = dynamic_cast<VFX*>(sender))
        Remove(*vfx);
}

void VFXController::Register(engine::TypeRegistry& types) {
    types.Register<VFXController>("VFXController")
        .Field("_collisionWithCastlePrefab", &VFXController::_collisionWithCastlePrefab)
        .Field("_playerUnitDeathPrefab", &VFXController::_playerUnitDeathPrefab)
        .Field("_aiUnitDeathPrefab", &VFXController::_aiUnitDeathPrefab)
        .Required()
        .Field("_pool", &VFXController::_pool)
        .Required()
        .Field("_battleScreen", &VFXController::_battleScreen)
        .Field("_onScreenClose", &VFXController::_onScreenClose)
        .Field("_onUnitCollisionWithCastle", &VFXController::_onUnitCollisionWithCastle)
        .Field("_onUnitHealthChange", &VFXController::_onUnitHealthChange);
}

}  // namespace Project_Karvold
