#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/widgets/Grid.h"
#include "platform/ui/widgets/Table.h"
#include "tests/platform/ui/widgets/WidgetTestSupport.h"

namespace toolkit::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

Vector2 At(const Widget& w) {
    const Vector3 p = w.transform().localPosition();
    return {p.x, p.y};
}

// Cells of differing sizes: a column is as wide as its widest child, a row as high as its highest, and the padding
// surrounds every cell. Children keep their own pivots.
TEST_F(WidgetTest, ATableLaysOutRowsAndColumnsByTheLargestChild) {
    Table& table = world.CreateSceneObject("table", &rootObject.transform()).AddComponent<Table>();
    table.SetColumns(2);
    table.SetPadding({5, 2});
    engine::SceneObject* parent = &table.sceneObject();
    Widget& a = Add("a", 0, 0, {100, 40}, parent);
    Widget& b = Add("b", 0, 0, {60, 20}, parent);
    Widget& c = Add("c", 0, 0, {80, 30}, parent);
    c.SetPivot({0, 1});  // top-left
    Widget& d = Add("d", 0, 0, {120, 10}, parent);
    d.sceneObject().transform().SetLocalScale({0.5f, 2, 1});  // counts as 60 x 20

    table.Reposition();

    // Columns: 100 and 60 wide, starting at x 5 and 115; rows 40 and 30 high, starting at y -2 and -46.
    EXPECT_EQ(At(a), (Vector2{5 + 50, -2 - 20}));
    EXPECT_EQ(At(b), (Vector2{115 + 30, -2 - 10}));
    EXPECT_EQ(At(c), (Vector2{5, -46}));
    EXPECT_EQ(At(d), (Vector2{115 + 30, -46 - 10}));
    EXPECT_EQ(table.contentSize(), (Vector2{110 + 70, 44 + 34}));
}

TEST_F(WidgetTest, ATableLaysOutAgainWhenItsActiveChildrenChange) {
    Table& table = world.CreateSceneObject("table", &rootObject.transform()).AddComponent<Table>();
    engine::SceneObject* parent = &table.sceneObject();
    Widget& a = Add("a", 0, 0, {100, 40}, parent);
    Widget& b = Add("b", 0, 0, {50, 40}, parent);
    int layouts = 0;
    table.onReposition.Add([&] { ++layouts; });
    engine.RunFrame();  // OnFirstFrame lays out: one row
    EXPECT_EQ(At(b), (Vector2{125, -20}));

    a.sceneObject().SetActive(false);
    engine.RunFrame();
    EXPECT_EQ(At(b), (Vector2{25, -20}));
    engine.RunFrame();  // nothing changed: no layout
    EXPECT_EQ(layouts, 2);
}

TEST_F(WidgetTest, AGridPlacesChildrenOnItsCells) {
    struct Case {
        const char* name;
        GridArrangement arrangement;
        int maxPerLine;
        std::vector<Vector2> expected;  // the origins of five children
    };
    const Case cases[] = {
        {.name = "rows of two",
         .arrangement = GridArrangement::Horizontal,
         .maxPerLine = 2,
         .expected = {{0, 0}, {80, 0}, {0, -50}, {80, -50}, {0, -100}}},
        {.name = "columns of two",
         .arrangement = GridArrangement::Vertical,
         .maxPerLine = 2,
         .expected = {{0, 0}, {0, -50}, {80, 0}, {80, -50}, {160, 0}}},
        {.name = "one endless row",
         .arrangement = GridArrangement::Horizontal,
         .maxPerLine = 0,
         .expected = {{0, 0}, {80, 0}, {160, 0}, {240, 0}, {320, 0}}},
    };
    for (const Case& c : cases) {
        Grid& grid = world.CreateSceneObject(c.name, &rootObject.transform()).AddComponent<Grid>();
        grid.SetCellSize({80, 50});
        grid.SetArrangement(c.arrangement);
        grid.SetMaxPerLine(c.maxPerLine);
        std::vector<Widget*> cells;
        for (int i = 0; i < 5; ++i) {
            cells.push_back(&Add("cell", 7, 7, {10, 10}, &grid.sceneObject()));
        }
        grid.Reposition();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ(At(*cells[i]), c.expected[i]) << c.name << ", child " << i;
        }
    }
}

}  // namespace
}  // namespace toolkit::testing
