#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeRegistry.h"

namespace toolkit {

enum class GridArrangement {
    Horizontal,  // fill a row, then the next one down
    Vertical,    // fill a column, then the next one to the right
};

// Places the active children of its object (widgets or not) on cells of `_cellSize`, in sibling order: child i
// goes to the origin of its cell, the first cell's origin at the grid's origin, rows going down and columns right.
// `_maxPerLine` cells make a line (0: one endless line). Reposition() lays out now; the grid also lays out when it
// starts and in every Update after its set of active children changed.
class Grid : public engine::Behaviour {
public:
    using RepositionList = engine::CallbackList<std::function<void()>>;

    engine::Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(engine::Vector2 size) { _cellSize = size; }
    float cellWidth() const { return _cellSize.x; }
    float cellHeight() const { return _cellSize.y; }
    int maxPerLine() const { return _maxPerLine; }
    void SetMaxPerLine(int count);  // ArgumentError below 0
    GridArrangement arrangement() const { return _arrangement; }
    void SetArrangement(GridArrangement arrangement) { _arrangement = arrangement; }

    void Reposition();
    RepositionList onReposition;

    void Start() override;
    void Update() override;

    static void Register();

private:
    std::vector<std::int64_t> ChildIds() const;

    engine::Vector2 _cellSize{100, 100};
    int _maxPerLine = 0;
    GridArrangement _arrangement = GridArrangement::Horizontal;
    std::vector<std::int64_t> laidOut_;
};

}  // namespace toolkit

KARVOLD_ENUM(toolkit::GridArrangement, {"Horizontal", 0}, {"Vertical", 1});
