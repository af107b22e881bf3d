#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/tween/ValueTweener.h"

namespace toolkit {

// Moves its object: the value is the local position.
class PositionTweener final : public ValueTweener<engine::Vector3> {
public:
    PositionTweener() : ValueTweener({}, {}) {}

    engine::Vector3 value() const override;
    void SetValue(engine::Vector3 value) override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace toolkit
