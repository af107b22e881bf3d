/*
 * Reads and writes the colour that the tween blends. value and SetValue both try the colour target
 * first and then, when KARVOLD_UI_TWEEN_SPRITES is on, the sprite renderer; a change to one search
 * order must be made in the other, or the tween would read one component and write another.
 */
#include "platform/ui/tween/TweenColor.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/tween/ColorTarget.h"
#if KARVOLD_UI_TWEEN_SPRITES
#include "platform/engine/effects/SpriteRenderer.h"
#endif

namespace toolkit {

// Looked up at every use rather than kept: a target may be added or destroyed while the tweener lives.
engine::Color TweenColor::value() const {
    if (const IColorTarget* target = GetComponent<IColorTarget>()) {
        return target->GetColor();
    }
#if KARVOLD_UI_TWEEN_SPRITES
    if (const engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>()) {
        return sprite->color();
    }
#endif
    WarnNothingToTint();
    return {};
}

void TweenColor::SetValue(engine::Color color) {
    if (IColorTarget* target = GetComponent<IColorTarget>()) {
        target->SetColor(color);
        return;
    }
#if KARVOLD_UI_TWEEN_SPRITES
    if (engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>()) {
        // The whole colour is written, alpha included, so a fade of the same sprite by TweenAlpha
        // would be overwritten here.
        sprite->SetColor(color);
        return;
    }
#endif
    WarnNothingToTint();
}

void TweenColor::WarnNothingToTint() const {
    // value and SetValue share this flag, so a tweener with no target logs one line, not one per
    // step.
    if (!warned_) {
        warned_ = true;
        engine::Log::Warning("TweenColor on '" + name() +
                             "' has nothing to tint: no colour target or sprite renderer on its object");
    }
}

void TweenColor::Register() {
    engine::TypeRegistry::Instance()
        .Register<TweenColor>("TweenColor")
        .Base<UITweener>()
        .Field("_from", &TweenColor::_from)
        .Field("_to", &TweenColor::_to);
}

}  // namespace toolkit
