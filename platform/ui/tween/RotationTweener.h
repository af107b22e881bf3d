#pragma once

#include "platform/engine/Math.h"
#include "platform/ui/tween/ValueTweener.h"

namespace toolkit {

// Turns its object: the value is the local rotation as Euler angles in degrees. The angles themselves are blended,
// so a tween from 0 to 360 makes a whole turn rather than none.
class RotationTweener final : public ValueTweener<engine::Vector3> {
public:
    RotationTweener() : ValueTweener({}, {}) {}

    // Read back from the rotation, so it may name the same turn with other angles than were set.
    engine::Vector3 value() const override;
    void SetValue(engine::Vector3 degrees) override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace toolkit
