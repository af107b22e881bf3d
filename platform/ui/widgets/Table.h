#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace toolkit {

// Lays out the active child widgets of its object in rows of `_columns` (0: all in one row), in sibling order,
// from the table's origin rightwards and downwards. Each column is as wide as its widest child, each row as high as
// its highest, and `_padding` surrounds every cell on each side (x left and right, y top and bottom). A child sits
// with its rect's top-left corner at its cell's, inside the padding; its local scale counts.
//
// Reposition() lays out now; the table also lays out when it starts and in every Update after its set of active
// children changed (added, removed, activated, deactivated, reordered).
class Table : public engine::Behaviour {
public:
    using RepositionList = engine::CallbackList<std::function<void()>>;

    int columns() const { return _columns; }
    void SetColumns(int columns);  // ArgumentError below 0
    engine::Vector2 padding() const { return _padding; }
    void SetPadding(engine::Vector2 padding) { _padding = padding; }

    void Reposition();
    // The rect the cells take, in the table object's space.
    engine::Vector2 contentSize() const { return contentSize_; }
    // After every layout.
    RepositionList onReposition;

    void Start() override;
    void Update() override;

    static void Register();

private:
    std::vector<std::int64_t> ChildIds() const;

    int _columns = 0;
    engine::Vector2 _padding;
    engine::Vector2 contentSize_;
    std::vector<std::int64_t> laidOut_;
};

}  // namespace toolkit
