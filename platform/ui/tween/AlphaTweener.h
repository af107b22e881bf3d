#pragma once

#include "platform/ui/tween/ValueTweener.h"

namespace toolkit {

// Fades an IAlphaTarget on its own object, or, when there is none, the alpha of a WorldSprite's colour there
// (its red, green and blue stay). Both ends start opaque (1). With neither on the object it still runs its course
// and notifies, warning once in the log that it has nothing to fade; its value then reads 1.
class AlphaTweener final : public ValueTweener<float> {
public:
    AlphaTweener() : ValueTweener(1, 1) {}

    float value() const override;
    void SetValue(float alpha) override;

    static void Register(engine::TypeRegistry& types);

private:
    void WarnNothingToFade() const;

    mutable bool warned_ = false;
};

}  // namespace toolkit
