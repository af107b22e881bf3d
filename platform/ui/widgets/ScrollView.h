#pragma once

#include <optional>

#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/Widget.h"

namespace toolkit {

enum class ScrollMovement { Horizontal, Vertical, Both };

// A window onto content larger than itself. Its rect is the view; with `_clipping` on, nothing below it is drawn or
// hit outside that rect. Dragging a touch that began on a hit area inside it moves `_content` (the first child when
// not set; a child of the view) along `_movement`, kept within bounds: content larger than the view never leaves a gap
// inside it, and content smaller stays at the view's top (left, for horizontal movement).
class ScrollView : public Widget {
public:
    bool clipping() const { return _clipping; }
    void SetClipping(bool clipping) { _clipping = clipping; }
    ScrollMovement movement() const { return _movement; }
    engine::Transform* content() const;

    // Moves the content by a distance in UI units of the view's space, then keeps it within bounds.
    void Scroll(engine::Vector2 delta);
    // The same for a drag on the screen, in screen pixels.
    void ScrollByScreen(engine::Vector2 screenDelta);
    // Puts the content back within bounds, as after a change of its children; they are measured afresh.
    void RestrictWithinBounds();
    // The rect of the active widgets under the content, in the view's space; none when there is none.
    std::optional<UiBox> ContentBounds() const;
    // The view's rect in its own space (its localRect).
    UiBox viewRect() const { return localRect(); }

    static void Register(engine::TypeRegistry& types);

private:
    bool _clipping = true;
    ScrollMovement _movement = ScrollMovement::Vertical;
    engine::Ref<engine::SceneObject> _content;
};

}  // namespace toolkit

KARVOLD_ENUM(toolkit::ScrollMovement, {"Horizontal", 0}, {"Vertical", 1}, {"Both", 2});
