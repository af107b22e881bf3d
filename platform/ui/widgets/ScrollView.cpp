/*
 * Slides a content subtree behind a fixed view rect and pulls it back when a gap would show. Drags
 * in pixels are converted to view units and join the same path as direct scrolling. After each
 * move the content's widgets are measured again in the view's space, and a second shift corrects
 * the position.
 */
#include "platform/ui/widgets/ScrollView.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/widgets/UIGeometry.h"

namespace toolkit {

// An explicit `_content` wins over the first child; the result is null when there is neither, so
// callers check it.
engine::Transform* ScrollView::content() const {
    if (engine::SceneObject* object = _content.Get())
        return &object->transform();
    return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

void ScrollView::Scroll(engine::Vector2 delta) {
    engine::Transform* moved = content();
    if (moved == nullptr)
        return;
    if (_movement == ScrollMovement::Horizontal)
        delta.y = 0;
    if (_movement == ScrollMovement::Vertical)
        delta.x = 0;
    moved->SetLocalPosition(moved->localPosition() + engine::Vector3{delta.x, delta.y, 0});
    RestrictWithinBounds();
}

void ScrollView::ScrollByScreen(engine::Vector2 screenDelta) {
    const engine::Vector2 scale = geometry::ScreenScale(transform());
    // The scale divides the drag: at 2 pixels per unit, 10 pixels move the content 5 units. A view
    // scaled to zero cannot be scrolled this way.
    if (scale.x <= 0 || scale.y <= 0)
        return;
    Scroll({screenDelta.x / scale.x, screenDelta.y / scale.y});
}

std::optional<UiBox> ScrollView::ContentBounds() const {
    const engine::Transform* moved = content();
    if (moved == nullptr)
        return std::nullopt;
    std::optional<UiBox> bounds;
    for (const Widget* widget : moved->sceneObject().FindAllInChildren<Widget>(false)) {
        const UiBox r = geometry::ToSpaceOf(widget->transform(), widget->localRect(), &transform());
        // The first widget seeds the union; starting from a zero box would stretch the bounds to
        // the view's origin.
        if (!bounds) {
            bounds = r;
            continue;
        }
        const float left = std::min(bounds->x, r.x), bottom = std::min(bounds->y, r.y);
        const float right = std::max(bounds->xMax(), r.xMax()), top = std::max(bounds->yMax(), r.yMax());
        bounds = UiBox{left, bottom, right - left, top - bottom};
    }
    return bounds;
}

void ScrollView::RestrictWithinBounds() {
    engine::Transform* moved = content();
    const std::optional<UiBox> bounds = ContentBounds();
    if (moved == nullptr || !bounds)
        return;
    const UiBox view = viewRect();
    engine::Vector2 shift;
    // With a view from 0 to 100, content at -150..50 shows a gap above and moves up by 50, while
    // content at 20..220 shows one below and moves down by 20. Content that fits is tested first
    // and gets its top aligned.
    if (_movement != ScrollMovement::Horizontal) {
        if (bounds->height <= view.height || bounds->yMax() < view.yMax())
            shift.y = view.yMax() - bounds->yMax();
        else if (bounds->y > view.y)
            shift.y = view.y - bounds->y;
    }
    // The mirror of the vertical case, with the left edge as the resting side: in a view 0..100,
    // content at -250..50 moves right by 50.
    if (_movement != ScrollMovement::Vertical) {
        if (bounds->width <= view.width || bounds->x > view.x)
            shift.x = view.x - bounds->x;
        else if (bounds->xMax() < view.xMax())
            shift.x = view.xMax() - bounds->xMax();
    }
    if (shift == engine::Vector2{})
        return;
    // The content is a child of the view, so its parent's space is the view's: the shift applies as it is.
    moved->SetLocalPosition(moved->localPosition() + engine::Vector3{shift.x, shift.y, 0});
}

void ScrollView::Register(engine::TypeRegistry& types) {
    types.Register<ScrollView>("ScrollView")
        .Base<Widget>()
        .Field("_clipping", &ScrollView::_clipping)
        .Field("_movement", &ScrollView::_movement)
        .Field("_content", &ScrollView::_content)
        .Method("RestrictWithinBounds", &ScrollView::RestrictWithinBounds);
}

}  // namespace toolkit
