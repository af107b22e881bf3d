/*
 * Reads and writes the opacity that the fade moves. value and SetValue search in the same order,
 * the alpha target first and then, when KARVOLD_UI_TWEEN_SPRITES is on, the sprite renderer, so
 * that reading and writing prefer the same component. If the search finds nothing, both end in one
 * shared warning.
 */
#include "platform/ui/tween/TweenAlpha.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/tween/AlphaTarget.h"
#if KARVOLD_UI_TWEEN_SPRITES
#include "platform/engine/effects/SpriteRenderer.h"
#endif

namespace toolkit {

// Looked up at every use rather than kept: a target may be added or destroyed while the tweener lives.
float TweenAlpha::value() const {
    if (const IAlphaTarget* target = GetComponent<IAlphaTarget>()) {
        return target->GetAlpha();
    }
#if KARVOLD_UI_TWEEN_SPRITES
    if (const engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>()) {
        return sprite->color().a;
    }
#endif
    WarnNothingToFade();
    return 1;
}

void TweenAlpha::SetValue(float alpha) {
    if (IAlphaTarget* target = GetComponent<IAlphaTarget>()) {
        target->SetAlpha(alpha);
        return;
    }
#if KARVOLD_UI_TWEEN_SPRITES
    if (engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>()) {
        // The renderer's colour is set as a whole, so the current one is read first and only its
        // alpha replaced.
        engine::Color color = sprite->color();
        color.a = alpha;
        sprite->SetColor(color);
        return;
    }
#endif
    WarnNothingToFade();
}

void TweenAlpha::WarnNothingToFade() const {
    // The flag belongs to this tweener and is shared by value and SetValue, so whichever comes
    // first logs. It is mutable because value is const.
    if (!warned_) {
        warned_ = true;
        engine::Log::Warning("TweenAlpha on '" + name() +
                             "' has nothing to fade: no alpha target or sprite renderer on its object");
    }
}

void TweenAlpha::Register() {
    engine::TypeRegistry::Instance()
        .Register<TweenAlpha>("TweenAlpha")
        .Base<UITweener>()
        .Field("_from", &TweenAlpha::_from)
        .Field("_to", &TweenAlpha::_to);
}

}  // namespace toolkit
