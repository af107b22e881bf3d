#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/tween/ValueTweener.h"

namespace toolkit {

// Tints an IColorTarget on its own object, or, when there is none, a WorldSprite's colour there. Both ends start
// opaque white. With neither on the object it still runs its course and notifies, warning once in the log that it
// has nothing to tint; its value then reads opaque white.
class ColorTweener final : public ValueTweener<engine::Color> {
public:
    ColorTweener() : ValueTweener({}, {}) {}

    engine::Color value() const override;
    void SetValue(engine::Color color) override;

    static void Register(engine::TypeRegistry& types);

private:
    void WarnNothingToTint() const;

    mutable bool warned_ = false;
};

}  // namespace toolkit
