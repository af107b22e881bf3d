#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace engine {

// A full-screen blur over what the camera on its object draws: an amount from 0 (the picture as drawn) to 1 (full
// blur), and the component's enabled flag, which turns it off at once whatever the amount. Amounts above 1 draw as 1;
// the amount itself is kept as set, so that a ramp that overshoots can count back down by the same steps.
class BlurEffect : public Component {
public:
    float amount() const { return _amount; }
    // Counts as a change even when the amount stays the same.
    void SetAmount(float amount) {
        _amount = amount;
        ++changes_;
    }
    // What a renderer draws: 0 while disabled, else the amount clamped to 0 .. 1.
    float DrawnAmount() const;
    // Goes up with every SetAmount and every time the effect comes on or goes off: a renderer that kept the blurred
    // picture knows by it that someone has touched the blur since, even to put it back where it was.
    std::uint64_t changes() const { return changes_; }

    void OnActivate() override { ++changes_; }
    void OnDeactivate() override { ++changes_; }

    static void Register(engine::TypeRegistry& types);

private:
    float _amount = 0;
    std::uint64_t changes_ = 0;
};

}  // namespace engine
