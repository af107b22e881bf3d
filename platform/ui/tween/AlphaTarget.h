#pragma once

namespace toolkit {

// Something with an opacity that a AlphaTweener on the same object fades: 0 unseen, 1 opaque. A component implements
// it next to its engine base: `class Label : public engine::Component, public toolkit::IAlphaTarget`.
class IAlphaTarget {
public:
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;

protected:
    ~IAlphaTarget() = default;
};

}  // namespace toolkit
