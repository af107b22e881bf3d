/*
 * Scales a castle part by its remaining share of durability, using a tweener. Activation finds the
 * durability and the tweener once and subscribes to durability changes; each change above zero
 * sets a new target scale and plays the tween. When a tween ends while durability is at zero, the
 * object is deactivated.
 */
#include "game/enemies/CastleDownscale.h"

#include "game/enemies/CastleDurability.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/ui/tween/ScaleTweener.h"

namespace Project_Karvold {

using DurabilityHandler = TorvaneInt::EventSystem::Handler<int>;

CastleDownscale::~CastleDownscale() {
    // The tweener may sit on another object and outlive this one.
    if (toolkit::ScaleTweener* tween = _tweenScale.Get(); tween && finishedHook != 0)
        tween->onFinished.Remove(finishedHook);
}

void CastleDownscale::OnFirstFrame(const engine::Frame& /*frame*/) {
    // The full size that every later target is computed from, so successive hits do not compound.
    initialScale = transform().localScale();
    initialPosition = transform().position();
}

void CastleDownscale::Cache() {
    if (isCached)
        return;
    // A reference set in content wins; the component on the own object is only the fallback.
    if (!_durability)
        _durability = GetComponent<CastleDurability>();
    if (!_durability)
        throw engine::MissingComponentError("CastleDurability", name());
    if (!_tweenScale)
        _tweenScale = GetComponent<toolkit::ScaleTweener>();
    if (!_tweenScale)
        throw engine::MissingComponentError("ScaleTweener", name());
    // Added once and kept through deactivation, unlike the durability subscription. The callback
    // captures this, so the destructor needs the stored id to remove it.
    finishedHook = _tweenScale->onFinished.Add([this] { HandleTweenFinished(); });
    isCached = true;
}

void CastleDownscale::OnActivate() {
    Cache();
    _tweenScale->SetFrom(transform().localScale());
    _durability->OnDurabilityChange.Subscribe(DurabilityHandler::Of<&CastleDownscale::HandleDurabilityChange>(this));
}

void CastleDownscale::OnDeactivate() {
    if (CastleDurability* part = _durability.Get())
        part->OnDurabilityChange.Unsubscribe(DurabilityHandler::Of<&CastleDownscale::HandleDurabilityChange>(this));
}

void CastleDownscale::HandleDurabilityChange(int) {
    // The hit that brings durability to 0 starts no new shrinking, so the part is never given a
    // target scale of zero.
    if (static_cast<int>(_durability->Durability()) > 0)
        Downscale();
}

void CastleDownscale::Downscale() {
    // Divided as floats to keep the fraction. With a scale of (2, 4, 2) and 7 of 10 points left, r
    // is 0.7: Y gives (2, 2.8, 2) and Full gives (1.4, 2.8, 1.4).
    const float r = static_cast<float>(_durability->Durability()) / static_cast<float>(_durability->MaxDurability());
    const bool full = _downscaleType == DownscaleType::Full;
    const engine::Vector3 end{full ? initialScale.x * r : initialScale.x, initialScale.y * r,
                              full ? initialScale.z * r : initialScale.z};
    _tweenScale->SetTo(end);
    _tweenScale->Play(engine::TweenDirection::Forward);
}

void CastleDownscale::HandleTweenFinished() {
    if (CastleDurability* part = _durability.Get(); part && static_cast<int>(part->Durability()) <= 0)
        sceneObject().SetActive(false);
}

void CastleDownscale::Register(engine::TypeRegistry& types) {
    types.Register<CastleDownscale>("CastleDownscale")
        .Field("_downscaleType", &CastleDownscale::_downscaleType)
        .Field("_durability", &CastleDownscale::_durability)
        .Field("_tweenScale", &CastleDownscale::_tweenScale);
}

}  // namespace Project_Karvold
