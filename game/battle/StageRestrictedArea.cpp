/*
 * Fades a sprite in and out over ground where no unit may be placed, and switches its object off
 * once the enemy or castle object it is tied to is gone. Show and Hide drive one alpha tweener,
 * and isVisible tells which of them took effect last. OnFirstFrame subscribes to whichever of the
 * two owners is set; a report from either ends both subscriptions.
 */
#include "game/battle/StageRestrictedArea.h"

#include <algorithm>

#include "game/enemies/CastleDurability.h"
#include "game/enemies/Enemy.h"
#include "game/units/Sibling.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/WorldSprite.h"
#include "platform/ui/tween/AlphaTweener.h"

namespace Project_Karvold {

namespace {
using StateHandler = TorvaneInt::EventSystem::Handler<engine::Object*, UnitStates>;
using DestroyHandler = TorvaneInt::EventSystem::Handler<engine::Object*>;
}  // namespace

// References set in the content win over components found on the same object. isCached is set
// last, so after a failed lookup the next call tries, and throws, again.
void StageRestrictedArea::Cache() {
    if (isCached)
        return;
    if (!_spriteRender)
        _spriteRender = GetComponent<engine::WorldSprite>();
    if (!_tweenAlpha)
        _tweenAlpha = GetComponent<toolkit::AlphaTweener>();
    if (!_spriteRender)
        throw engine::MissingComponentError("WorldSprite", name());
    if (!_tweenAlpha)
        throw engine::MissingComponentError("AlphaTweener", name());
    isCached = true;
}

void StageRestrictedArea::OnFirstFrame(const engine::Frame& /*frame*/) {
    isVisible = false;
    Cache();
    engine::Color hidden = _spriteRender->color();
    // The sprite takes the alpha the forward fade begins with, so the first Show does not make it
    // jump.
    hidden.a = _tweenAlpha->from();
    _spriteRender->SetColor(hidden);
    if (Enemy* enemy = _enemy.Get()) {
        RequireSibling<UnitStateMachine>(*enemy, "UnitStateMachine")
            .OnChange.Subscribe(StateHandler::Of<&StageRestrictedArea::HandleState>(this));
        hearsEnemy = true;
    }
    if (CastleDurability* castle = _castleObject.Get()) {
        castle->OnObjectDestroy.Subscribe(DestroyHandler::Of<&StageRestrictedArea::HandleDestroy>(this));
        hearsCastle = true;
    }
}

void StageRestrictedArea::Show() {
    if (isVisible)
        return;
    Cache();
    isVisible = true;
    _tweenAlpha->SetEnabled(true);
    _tweenAlpha->Play(engine::TweenDirection::Forward);
}

void StageRestrictedArea::Hide() {
    if (!isVisible)
        return;
    Cache();
    // An enabled tweener is taken as still fading. If the finger leaves during the fade-in, the
    // hide waits for its end; finishDelegate keeps repeated calls from adding a second callback.
    if (_tweenAlpha->IsEnabled()) {
        if (finishDelegate == 0)
            finishDelegate = _tweenAlpha->onFinished.Add([this] {
                // Removed first: the hide below may start a fade whose own end must not come back here.
                _tweenAlpha->onFinished.Remove(finishDelegate);
                finishDelegate = 0;
                Hide();
            });
        return;
    }
    // From here Show is accepted again, even while the fade-out is still running.
    isVisible = false;
    _tweenAlpha->SetEnabled(true);
    _tweenAlpha->Play(engine::TweenDirection::Reverse);
}

void StageRestrictedArea::HandleState(engine::Object*, UnitStates state) {
    if (std::find(deadStates.begin(), deadStates.end(), state) == deadStates.end())
        return;
    StopHearing();
    sceneObject().SetActive(false);
}

void StageRestrictedArea::HandleDestroy(engine::Object*) {
    StopHearing();
    sceneObject().SetActive(false);
}

// Runs on a report and again on destruction; the flags make the second call do nothing. The owners
// are checked because either may be destroyed before the area.
void StageRestrictedArea::StopHearing() {
    if (hearsEnemy) {
        if (Enemy* enemy = _enemy.Get())
            if (auto* stateMachine = enemy->GetComponent<UnitStateMachine>())
                stateMachine->OnChange.Unsubscribe(StateHandler::Of<&StageRestrictedArea::HandleState>(this));
        hearsEnemy = false;
    }
    if (hearsCastle) {
        if (CastleDurability* castle = _castleObject.Get())
            castle->OnObjectDestroy.Unsubscribe(DestroyHandler::Of<&StageRestrictedArea::HandleDestroy>(this));
        hearsCastle = false;
    }
}

void StageRestrictedArea::OnDestroyed() {
    StopHearing();
    // The waiting callback holds this object's address, so it has to be removed from a tweener
    // that may outlive the area.
    if (finishDelegate != 0) {
        if (toolkit::AlphaTweener* tween = _tweenAlpha.Get())
            tween->onFinished.Remove(finishDelegate);
        finishDelegate = 0;
    }
}

void StageRestrictedArea::Register(engine::TypeRegistry& types) {
    // No field is required: Cache finds the sprite and the tweener, and an area without an owner
    // just hears no report.
    types.Register<StageRestrictedArea>("StageRestrictedArea")
        .Field("_spriteRender", &StageRestrictedArea::_spriteRender)
        .Field("_tweenAlpha", &StageRestrictedArea::_tweenAlpha)
        .Field("_enemy", &StageRestrictedArea::_enemy)
        .Field("_castleObject", &StageRestrictedArea::_castleObject);
}

}  // namespace Project_Karvold
