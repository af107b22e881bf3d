#pragma once

#include <functional>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/widgets/PointerHandler.h"

namespace toolkit {

class Sprite;

// A value from 0 to 1 shown by a foreground sprite filled by the value (its fill amount; give it a fill direction).
// With a HitArea on its object a touch sets the value where it presses or drags across the slider's width (or
// height, for a vertical foreground fill); without one it only shows.
class Slider : public engine::Component, public IPointerHandler {
public:
    using ChangeList = engine::CallbackList<std::function<void(float)>>;

    float value() const { return _value; }
    // Clamped to 0..1; notifies only when the value changes.
    void SetValue(float value);
    Sprite* foreground() const { return _foreground.Get(); }

    // Called with the new value after it changed; guarded one by one.
    ChangeList onChange;

    void OnPointerPress(bool pressed, engine::Vector2 screenPoint) override;
    void OnPointerDrag(engine::Vector2 screenPoint, engine::Vector2 screenDelta) override;
    bool WantsDrag() const override { return true; }

    void OnActivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    void ShowValue();
    void SetFromPoint(engine::Vector2 screenPoint);

    engine::Ref<Sprite> _foreground;
    float _value = 1;
};

}  // namespace toolkit
