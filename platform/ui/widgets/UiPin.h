#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace toolkit {

// Keeps its object at a point of the visible screen area of its root, so that a corner button stays in its corner
// whatever the screen's aspect. `_point` is in fractions of the visible area ((0, 0) bottom-left, (1, 1)
// top-right), `_offset` in UI units from there. Applied when enabled and whenever the visible area changes; a
// position tweener on the same object then moves it from there.
class UiPin : public engine::Component {
public:
    UiPin() { TakePart(engine::phases::kFrame); }
    void SetAnchor(engine::Vector2 point, engine::Vector2 offset);
    // Places the object now.
    void Apply();

    void OnActivate() override;
    void OnFrame(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

private:
    engine::Vector2 _point{0.5f, 0.5f};
    engine::Vector2 _offset;
    engine::Vector2 appliedFor_{-1, -1};  // the visible size the last placement was made for
};

}  // namespace toolkit
