/*
 * Carries a whole colour, alpha included, between the tween and whatever shows it. Each step
 * reaches SetValue through ValueTweener's Apply, and value() looks for its source in the same
 * order as SetValue, the IColorTarget before the sprite.
 */
#include "platform/ui/tween/ColorTweener.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/tween/ColorTarget.h"
#if KARVOLD_UI_TWEEN_SPRITES
#include "platform/engine/effects/WorldSprite.h"
#endif

namespace toolkit {

// Looked up at every use rather than kept: a target may be added or destroyed while the tweener lives.
engine::Color ColorTweener::value() const {
    if (const IColorTarget* target = GetComponent<IColorTarget>()) {
        return target->GetColor();
    }
#if KARVOLD_UI_TWEEN_SPRITES
    if (const engine::WorldSprite* sprite = GetComponent<engine::WorldSprite>()) {
        return sprite->color();
    }
#endif
    WarnNothingToTint();
    return {};
}

void ColorTweener::SetValue(engine::Color color) {
    if (IColorTarget* target = GetComponent<IColorTarget>()) {
        target->SetColor(color);
        return;
    }
#if KARVOLD_UI_TWEEN_SPRITES
    if (engine::WorldSprite* sprite = GetComponent<engine::WorldSprite>()) {
        // Alpha is replaced along with the tint, so an AlphaTweener fading this same sprite is
        // overwritten whenever this one steps after it.
        sprite->SetColor(color);
        return;
    }
#endif
    WarnNothingToTint();
}

void ColorTweener::WarnNothingToTint() const {
    // The flag is mutable because value() is const and may be the first to find nothing.
    if (!warned_) {
        warned_ = true;
        engine::Log::Warning("ColorTweener on '" + name() +
                             "' has nothing to tint: no colour target or sprite renderer on its object");
    }
}

void ColorTweener::Register(engine::TypeRegistry& types) {
    types.Register<ColorTweener>("ColorTweener")
        .Base<Tweener>()
        .Field("_from", &ColorTweener::_from)
        .Field("_to", &ColorTweener::_to);
}

}  // namespace toolkit
