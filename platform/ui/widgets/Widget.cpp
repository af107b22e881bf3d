/*
 * Works out a widget's rectangle, colour and visibility from its own fields and the transforms
 * above it. The class stores none of these results, so a change to a field or an ancestor needs no
 * refresh call. Placement and clipping come from the shared geometry helpers.
 */
#include "platform/ui/widgets/Widget.h"

#include <cmath>

#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/UIGeometry.h"
#include "platform/ui/widgets/UiScaler.h"

namespace toolkit {

void Widget::SetSize(engine::Vector2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0 || size.y < 0)
        throw engine::ArgumentError("a widget's size must be finite and not negative", "size");
    _size = size;
}

// Size 100 x 40 with pivot (0.5, 0) gives {-50, 0, 100, 40}.
UiBox Widget::localRect() const {
    return {-_pivot.x * _size.x, -_pivot.y * _size.y, _size.x, _size.y};
}

engine::Color Widget::finalColor() const {
    engine::Color color = _color;
    for (const engine::Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (const Widget* above = t->sceneObject().GetComponent<Widget>()) {
            // Takes the ancestor's own colour, since its final colour would multiply in the higher
            // ancestors twice.
            const engine::Color c = above->_color;
            color = {color.r * c.r, color.g * c.g, color.b * c.b, color.a * c.a};
        }
    }
    return color;
}

UiScaler* Widget::root() const {
    return geometry::RootOf(transform());
}

UiBox Widget::screenRect() const {
    return geometry::ToScreen(transform(), localRect());
}

std::optional<UiBox> Widget::clipRect() const {
    return geometry::ClipAbove(transform());
}

bool Widget::IsVisible() const {
    if (!IsActiveAndEnabled())
        return false;
    const std::optional<UiBox> clip = clipRect();
    // With no clip the answer is true, even for a rect outside the screen.
    return !clip || !UiBox::Intersect(*clip, screenRect()).Empty();
}

void Widget::Register(engine::TypeRegistry& types) {
    types.Register<Widget>("Widget")
        .Field("_size", &Widget::_size)
        .Field("_pivot", &Widget::_pivot)
        .Field("_depth", &Widget::_depth)
        .Field("_color", &Widget::_color);
}

}  // namespace toolkit
