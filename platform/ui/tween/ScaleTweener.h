#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/tween/ValueTweener.h"

namespace toolkit {

// Scales its object: the value is the local scale. Both ends start at (1, 1, 1), the unscaled size.
class ScaleTweener final : public ValueTweener<engine::Vector3> {
public:
    ScaleTweener() : ValueTweener(engine::Vector3::One(), engine::Vector3::One()) {}

    engine::Vector3 value() const override;
    void SetValue(engine::Vector3 value) override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace toolkit
