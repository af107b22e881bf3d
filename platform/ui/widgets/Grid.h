#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/ChildLayout.h"

namespace toolkit {

enum class GridArrangement {
    Horizontal,  // fill a row, then the next one down
    Vertical,    // fill a column, then the next one to the right
};

// Places the active children of its object (widgets or not) on cells of `_cellSize`, in sibling order: child i
// goes to the origin of its cell, the first cell's origin at the grid's origin, rows going down and columns right.
// `_maxPerLine` cells make a line (0: one endless line). Laid out as a ChildLayout.
class Grid : public ChildLayout {
public:
    engine::Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(engine::Vector2 size) { _cellSize = size; }
    float cellWidth() const { return _cellSize.x; }
    float cellHeight() const { return _cellSize.y; }
    int maxPerLine() const { return _maxPerLine; }
    void SetMaxPerLine(int count);  // ArgumentError below 0
    GridArrangement arrangement() const { return _arrangement; }
    void SetArrangement(GridArrangement arrangement) { _arrangement = arrangement; }

    static void Register(engine::TypeRegistry& types);

private:
    void Arrange(const std::vector<engine::Transform*>& children) override;

    engine::Vector2 _cellSize{100, 100};
    int _maxPerLine = 0;
    GridArrangement _arrangement = GridArrangement::Horizontal;
};

}  // namespace toolkit

KARVOLD_ENUM(toolkit::GridArrangement, {"Horizontal", 0}, {"Vertical", 1});
