#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/widgets/ChildLayout.h"

namespace toolkit {

// Lays out the active child widgets of its object in rows of `_columns` (0: all in one row), in sibling order,
// from the table's origin rightwards and downwards. Each column is as wide as its widest child, each row as high as
// its highest, and `_padding` surrounds every cell on each side (x left and right, y top and bottom). A child sits
// with its rect's top-left corner at its cell's, inside the padding; its local scale counts.
// Laid out as a ChildLayout.
class Table : public ChildLayout {
public:
    int columns() const { return _columns; }
    void SetColumns(int columns);  // ArgumentError below 0
    engine::Vector2 padding() const { return _padding; }
    void SetPadding(engine::Vector2 padding) { _padding = padding; }

    // The rect the cells take, in the table object's space.
    engine::Vector2 contentSize() const { return contentSize_; }

    static void Register(engine::TypeRegistry& types);

private:
    void Arrange(const std::vector<engine::Transform*>& children) override;

    int _columns = 0;
    engine::Vector2 _padding;
    engine::Vector2 contentSize_;
};

}  // namespace toolkit
