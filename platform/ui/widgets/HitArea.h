#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/widgets/UiBox.h"

namespace toolkit {

// Where a touch can land on its object: a box of `_size` around `_center` in the object's own space (UI units), or,
// with no size, the rect of the widget on the same object. Only enabled hit areas of active objects are hit, and
// only inside the clip of the scroll views above them. Disabling it is how an element stops taking touches while
// it moves.
//
// The toolkit keeps its hit areas out of the physics world on purpose: UI boxes there would meet the battle's
// rays and units.
class HitArea : public engine::Component {
public:
    engine::Vector2 size() const { return _size; }
    void SetSize(engine::Vector2 size) { _size = size; }
    engine::Vector2 center() const { return _center; }
    void SetCenter(engine::Vector2 center) { _center = center; }

    // The area in screen pixels; none when there is neither a size nor a widget.
    std::optional<UiBox> screenRect() const;
    // The depth of the widget on its object, else of its nearest widget ancestor, else 0.
    int depth() const;
    // Enabled, active, and the point inside both the area and its clip.
    bool Hits(engine::Vector2 screenPoint) const;

    static void Register(engine::TypeRegistry& types);

private:
    engine::Vector2 _size;
    engine::Vector2 _center;
};

}  // namespace toolkit
