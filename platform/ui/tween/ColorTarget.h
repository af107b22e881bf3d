#pragma once

#include "platform/engine/Math.h"

namespace toolkit {

// Something with a tint that a ColorTweener on the same object blends. A component implements it next to its engine
// base, as with IAlphaTarget.
class IColorTarget {
public:
    virtual engine::Color GetColor() const = 0;
    virtual void SetColor(engine::Color color) = 0;

protected:
    ~IColorTarget() = default;
};

}  // namespace toolkit
