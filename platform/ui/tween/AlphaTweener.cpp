/*
 * Carries the opacity between the tween and whatever shows it: ValueTweener's Apply blends _from
 * and _to and hands the result to SetValue. Reading and writing try the same candidates in the
 * same order, the IAlphaTarget before the sprite, so value() reports what SetValue last changed.
 */
#include "platform/ui/tween/AlphaTweener.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/tween/AlphaTarget.h"
#if KARVOLD_UI_TWEEN_SPRITES
#include "platform/engine/effects/WorldSprite.h"
#endif

namespace toolkit {

// Looked up at every use rather than kept: a target may be added or destroyed while the tweener lives.
float AlphaTweener::value() const {
    if (const IAlphaTarget* target = GetComponent<IAlphaTarget>()) {
        return target->GetAlpha();
    }
#if KARVOLD_UI_TWEEN_SPRITES
    if (const engine::WorldSprite* sprite = GetComponent<engine::WorldSprite>()) {
        return sprite->color().a;
    }
#endif
    WarnNothingToFade();
    return 1;
}

void AlphaTweener::SetValue(float alpha) {
    if (IAlphaTarget* target = GetComponent<IAlphaTarget>()) {
        target->SetAlpha(alpha);
        return;
    }
#if KARVOLD_UI_TWEEN_SPRITES
    if (engine::WorldSprite* sprite = GetComponent<engine::WorldSprite>()) {
        // The colour is read afresh and written back whole, so a tint changed between two frames
        // survives the fade.
        engine::Color color = sprite->color();
        color.a = alpha;
        sprite->SetColor(color);
        return;
    }
#endif
    WarnNothingToFade();
}

void AlphaTweener::WarnNothingToFade() const {
    // Reading and writing share this flag, which is not cleared again, so a target lost later is
    // not reported a second time.
    if (!warned_) {
        warned_ = true;
        engine::Log::Warning("AlphaTweener on '" + name() +
                             "' has nothing to fade: no alpha target or sprite renderer on its object");
    }
}

void AlphaTweener::Register(engine::TypeRegistry& types) {
    types.Register<AlphaTweener>("AlphaTweener")
        .Base<Tweener>()
        .Field("_from", &AlphaTweener::_from)
        .Field("_to", &AlphaTweener::_to);
}

}  // namespace toolkit
