/*
 * Keeps a value, the fill of a foreground sprite and the listeners in step. Presses and drags both
 * become a fraction of a widget's screen rect, which SetValue clamps, shows and announces.
 */
#include "platform/ui/widgets/Slider.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/widgets/Sprite.h"

namespace toolkit {

void Slider::SetValue(float value) {
    const float clamped = engine::math::Clamp01(value);
    // Compared after clamping, so setting 1.5 on a slider already at 1 notifies nobody.
    const bool changed = clamped != _value;
    _value = clamped;
    ShowValue();
    if (changed)
        onChange.ForEach([this](const auto& callback) { engine::Guard(*this, "onChange", [&] { callback(_value); }); });
}

void Slider::ShowValue() {
    if (Sprite* sprite = _foreground.Get())
        sprite->SetFillAmount(_value);
}

void Slider::SetFromPoint(engine::Vector2 screenPoint) {
    // The widget on the slider's own object is the track; the foreground stands in when there is
    // none.
    const Widget* area = GetComponent<Widget>();
    if (area == nullptr)
        area = _foreground.Get();
    if (area == nullptr)
        return;
    const UiBox rect = area->screenRect();
    const bool vertical = _foreground && _foreground->fillDirection() == FillDirection::Vertical;
    const float extent = vertical ? rect.height : rect.width;
    if (extent <= 0)
        return;
    // With a rect at x 100 and 200 wide, a touch at 150 gives 0.25; one at 350 gives 1.25, which
    // SetValue clamps to 1.
    SetValue(vertical ? (screenPoint.y - rect.y) / extent : (screenPoint.x - rect.x) / extent);
}

void Slider::OnPointerPress(bool pressed, engine::Vector2 screenPoint) {
    if (pressed)
        SetFromPoint(screenPoint);
}

void Slider::OnPointerDrag(engine::Vector2 screenPoint, engine::Vector2 /*screenDelta*/) {
    SetFromPoint(screenPoint);
}

// Shows a value that came in through the registered field, without notifying.
void Slider::OnActivate() {
    ShowValue();
}

void Slider::Register(engine::TypeRegistry& types) {
    types.Register<Slider>("Slider").Field("_foreground", &Slider::_foreground).Field("_value", &Slider::_value);
}

}  // namespace toolkit
