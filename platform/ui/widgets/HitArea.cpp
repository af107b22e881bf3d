/*
 * Answers whether a screen point touches an object, by taking its area to screen pixels and
 * testing the point against that and the clip above.
 */
#include "platform/ui/widgets/HitArea.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/UIGeometry.h"
#include "platform/ui/widgets/Widget.h"

namespace toolkit {

std::optional<UiBox> HitArea::screenRect() const {
    // Both sides must be above 0, or the widget's rect is used. The box starts at its lowest
    // corner: size (40, 20) around (10, 0) starts at (-10, -10).
    if (_size.x > 0 && _size.y > 0)
        return geometry::ToScreen(transform(),
                                  {_center.x - _size.x * 0.5f, _center.y - _size.y * 0.5f, _size.x, _size.y});
    if (const Widget* widget = GetComponent<Widget>())
        return widget->screenRect();
    return std::nullopt;
}

int HitArea::depth() const {
    const Widget* widget = FindInParents<Widget>();
    return widget != nullptr ? widget->depth() : 0;
}

bool HitArea::Hits(engine::Vector2 screenPoint) const {
    if (!IsActiveAndEnabled())
        return false;
    const std::optional<UiBox> area = screenRect();
    if (!area || !area->Contains(screenPoint))
        return false;
    const std::optional<UiBox> clip = geometry::ClipAbove(transform());
    // No clip above means nothing cuts the area.
    return !clip || clip->Contains(screenPoint);
}

void HitArea::Register(engine::TypeRegistry& types) {
    types.Register<HitArea>("HitArea").Field("_size", &HitArea::_size).Field("_center", &HitArea::_center);
}

}  // namespace toolkit
