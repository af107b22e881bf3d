/*
 * Places children in a grid in three passes: measure each child, add up the column and row edges,
 * then set positions. Columns run towards positive x and rows towards negative y from the table's
 * origin. The total size is kept for contentSize().
 */
#include "platform/ui/widgets/Table.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/Widget.h"

namespace toolkit {

// Only stores the number; the children stay where they are until the next Arrange.
void Table::SetColumns(int columns) {
    if (columns < 0)
        throw engine::ArgumentError("a table's columns must not be negative", "columns");
    _columns = columns;
}

void Table::Arrange(const std::vector<engine::Transform*>& children) {
    const std::size_t count = children.size();
    // At least one column even without children, as the count divides below. Rows round up: 7
    // children in 3 columns give (7 + 2) / 3 = 3.
    const std::size_t columns = _columns > 0 ? static_cast<std::size_t>(_columns) : std::max<std::size_t>(count, 1);
    const std::size_t rows = (count + columns - 1) / columns;

    // Each child's size as the table sees it: its widget's size times its own scale.
    std::vector<engine::Vector2> sizes(count);
    std::vector<float> widths(columns, 0), heights(rows, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const Widget* widget = children[i]->sceneObject().GetComponent<Widget>();
        const engine::Vector3 scale = children[i]->localScale();
        // A mirrored child takes the same room, hence the absolute scale; a child without a widget
        // counts as zero size.
        if (widget != nullptr)
            sizes[i] = {widget->width() * std::abs(scale.x), widget->height() * std::abs(scale.y)};
        widths[i % columns] = std::max(widths[i % columns], sizes[i].x);
        heights[i / columns] = std::max(heights[i / columns], sizes[i].y);
    }

    std::vector<float> left(columns), top(rows);
    float x = 0, y = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        // With padding 5 and widths 100 and 60, the columns start at 5 and 115, and x ends at 180.
        left[c] = x + _padding.x;
        x += widths[c] + 2 * _padding.x;
    }
    for (std::size_t r = 0; r < rows; ++r) {
        top[r] = y - _padding.y;
        y -= heights[r] + 2 * _padding.y;
    }
    // y has run downwards, so it is negated; without children the padding of the empty column is
    // not counted.
    contentSize_ = {count > 0 ? x : 0, count > 0 ? -y : 0};

    for (std::size_t i = 0; i < count; ++i) {
        const Widget* widget = children[i]->sceneObject().GetComponent<Widget>();
        const engine::Vector2 pivot = widget != nullptr ? widget->pivot() : engine::Vector2{0, 1};
        const engine::Vector3 at = children[i]->localPosition();
        // The position is that of the pivot: a 100 by 40 child with a centred pivot and its corner
        // at (5, -5) goes to (55, -25).
        children[i]->SetLocalPosition(
            {left[i % columns] + pivot.x * sizes[i].x, top[i / columns] - (1 - pivot.y) * sizes[i].y, at.z});
    }
}

void Table::Register(engine::TypeRegistry& types) {
    types.Register<Table>("Table")
        .Field("_columns", &Table::_columns)
        .Field("_padding", &Table::_padding)
        .Method("Reposition", &Table::Reposition);
}

}  // namespace toolkit
