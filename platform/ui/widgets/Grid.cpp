/*
 * Turns each child's index into a line and a place on it, then into a local position by cell size.
 */
#include "platform/ui/widgets/Grid.h"

#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"

namespace toolkit {

void Grid::SetMaxPerLine(int count) {
    if (count < 0)
        throw engine::ArgumentError("a grid's cells per line must not be negative", "count");
    _maxPerLine = count;
}

void Grid::Arrange(const std::vector<engine::Transform*>& children) {
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::size_t line = _maxPerLine > 0 ? i / static_cast<std::size_t>(_maxPerLine) : 0;
        const std::size_t place = _maxPerLine > 0 ? i % static_cast<std::size_t>(_maxPerLine) : i;
        const bool horizontal = _arrangement == GridArrangement::Horizontal;
        const auto column = static_cast<float>(horizontal ? place : line);
        const auto row = static_cast<float>(horizontal ? line : place);
        // The child's own z is kept, so a layout moves it only within the plane.
        const float z = children[i]->localPosition().z;
        children[i]->SetLocalPosition({column * _cellSize.x, -row * _cellSize.y, z});
    }
}

void Grid::Register(engine::TypeRegistry& types) {
    types.Register<Grid>("Grid")
        .Field("_cellSize", &Grid::_cellSize)
        .Field("_maxPerLine", &Grid::_maxPerLine)
        .Field("_arrangement", &Grid::_arrangement)
        .Method("Reposition", &Grid::Reposition);
}

}  // namespace toolkit
