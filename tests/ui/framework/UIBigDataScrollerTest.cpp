/*
 * Checks a scroller that shows a long list through a small pool of row widgets, moving rows that
 * leave one end of the view to the other. The fixture builds a view with a table of rows, then
 * works out from the content's position alone which rows should be seen and compares that with
 * what the scroller's elements show. The scrolling tests repeat this after every step and count
 * the moves, so wasted or missing recycling is noticed. The remaining tests cover grids,
 * rebuilding the pool, bad children and a numbered list on top of the scroller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/engine/Errors.h"
#include "platform/ui/widgets/Grid.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/Table.h"
#include "tests/ui/framework/FrameworkFixture.h"
#include "ui/framework/UIBigDataScroller.h"
#include "ui/framework/UIScrollerNumberedList.h"

namespace TorvaneInt::UI::testing {
namespace {

// A view 300 high over a one-column table of rows 40 high, 5 of padding above and below each: a row every 50.
constexpr float kViewHeight = 300;
constexpr float kRowHeight = 40;
constexpr float kPadding = 5;
constexpr float kPitch = kRowHeight + 2 * kPadding;

class UIBigDataScrollerTest : public FrameworkFixture {
protected:
    // The view, its table at the view's top-left corner, and `count` rows in it; laid out by a first frame.
    void Build(int count, float viewHeight = kViewHeight) {
        scroller = &Object("Scroller").AddComponent<UIBigDataScroller>();
        scroller->SetSize({200, viewHeight});
        engine::SceneObject& content = Object("Content", &scroller->sceneObject());
        // The view's origin is its centre with y pointing up, so -100 is the left edge and half
        // the height the top: a view 300 high puts the content at y 150.
        content.transform().SetLocalPosition({-100, viewHeight / 2, 0});
        auto& table = content.AddComponent<toolkit::Table>();
        table.SetColumns(1);
        table.SetPadding({0, kPadding});
        for (int i = 0; i < count; ++i) {
            auto& row = Object("Row" + std::to_string(i), &content).AddComponent<toolkit::Label>();
            row.SetSize({200, kRowHeight});
            row.SetText("Entry " + std::to_string(i));
        }
        // After Build only this callback changes a row's text, so a correct text on a recycled row
        // proves that the call came and that Index() already gave the new entry.
        scroller->OnElementReposition = [this](UIScrollerElement& element) {
            ++moves;
            element.GetComponent<toolkit::Label>()->SetText("Entry " + std::to_string(element.Index()));
        };
        engine.RunFrame();
    }

    // Grows as the list is scrolled towards its end, because the content moves up past the view.
    float contentY() const { return scroller->content()->localPosition().y; }

    // The rows that reach into the view at the content's current place, first to last.
    std::set<int> RowsInView(int length, float viewHeight = kViewHeight) const {
        // Works from the content's position only and asks the scroller's elements nothing, so it
        // can serve as the yardstick for them.
        const float y = contentY();
        // Only the rows near the view can reach into it; the check below decides for those.
        const int near = static_cast<int>((y - viewHeight / 2) / kPitch) - 1;
        std::set<int> rows;
        // With a view of 300 this tries up to ten rows. At a content y of 187, near is 0 - 1 = -1,
        // so rows 0 to 8 are tried and rows 0 to 6 pass.
        for (int i = std::max(0, near); i < length && i <= near + static_cast<int>(viewHeight / kPitch) + 3; ++i) {
            // The row's upper edge in the view's coordinates. At y 187 row 0 has its top at 182
            // and its bottom at 142, so 8 units of it are still below the view's top edge at 150.
            const float top = y - kPadding - kPitch * static_cast<float>(i);
            if (std::min(top, viewHeight / 2) - std::max(top - kRowHeight, -viewHeight / 2) > 0)
                rows.insert(i);
        }
        return rows;
    }

    // The element of every row in the view is visible, stands in its row's place and shows its row's entry.
    void ExpectViewShowsItsRows(int length, float viewHeight = kViewHeight) {
        std::set<int> shown;
        for (const auto& element : scroller->Elements()) {
            // Pool elements outside the view may be hidden, and nothing is asked of those.
            if (!element->Widget()->IsVisible())
                continue;
            const int index = element->Index();
            shown.insert(index);
            EXPECT_EQ(element->GetComponent<toolkit::Label>()->text(), "Entry " + std::to_string(index));
            // The row's centre within the content: row 3 stands at -5 - 150 - 20 = -175. Exact
            // comparison works because these are whole numbers that a float holds exactly, even
            // for row 9999 at -499975.
            EXPECT_EQ(element->Widget()->transform().localPosition().y,
                      -kPadding - kPitch * static_cast<float>(index) - kRowHeight / 2)
                << "row " << index;
        }
        // A failed ASSERT leaves only this helper, so callers that loop must look for a fatal
        // failure themselves.
        ASSERT_EQ(shown, RowsInView(length, viewHeight)) << "content at " << contentY();
    }

    // In the order the scroller keeps its elements, which the tests expect to run from the lowest
    // index to the highest even after recycling.
    std::vector<int> Indices() const {
        std::vector<int> indices;
        for (const auto& element : scroller->Elements())
            indices.push_back(element->Index());
        return indices;
    }

    UIBigDataScroller* scroller = nullptr;
    int moves = 0;
};

TEST_F(UIBigDataScrollerTest, TenThousandEntriesScrollThroughAFewRecycledRowsBothWays) {
    constexpr int kLength = 10'000;
    constexpr int kFitInView = 6;
    constexpr int kPoolMargin = 5;
    Build(kFitInView + kPoolMargin);
    // Six rows of 50 fill the 300 of the view and five are spare, so eleven widgets have to serve
    // all ten thousand entries.
    const std::size_t objects = world.ObjectCount();
    scroller->Construct(kLength);
    ASSERT_LE(scroller->Elements().size(), static_cast<std::size_t>(kFitInView + kPoolMargin));

    // Steps that fall at every offset against the rows, so that every way the view can cut them is met.
    for (int frame = 0; frame < 20'000 && !RowsInView(kLength).contains(kLength - 1); ++frame) {
        // 37 has no factor in common with the row distance of 50, so fifty steps pass through
        // every whole offset. The whole way takes about 13,500 steps; the limit of 20,000 only
        // ends a scroll that stalls.
        scroller->Scroll({0, 37});
        engine.RunFrame();
        ExpectViewShowsItsRows(kLength);
        if (HasFatalFailure())
            return;
    }
    // Frames without scrolling, in which elements must not start to swap back and forth at the end
    // of the list.
    engine.RunFrames(5);
    EXPECT_TRUE(RowsInView(kLength).contains(kLength - 1));
    EXPECT_EQ(Indices().back(), kLength - 1);
    // The pool starts on entries 0 to 10, and each of the other 9989 entries costs exactly one
    // move.
    EXPECT_EQ(moves, kLength - 11) << "each row moved on, none back and forth";

    for (int frame = 0; frame < 20'000 && !RowsInView(kLength).contains(0); ++frame) {
        scroller->Scroll({0, -41});
        engine.RunFrame();
        ExpectViewShowsItsRows(kLength);
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(Indices().front(), 0);
    // The way back costs the same 9989 moves, 19,978 in all.
    EXPECT_EQ(moves, 2 * (kLength - 11));
    EXPECT_EQ(world.ObjectCount(), objects) << "no element widget was made";
}

// Scrolled a row at a time, a view one row high over five rows never shows two rows at once.
TEST_F(UIBigDataScrollerTest, FiveRowsOverAHundredEntriesReachTheLastAndStayThere) {
    Build(5, kPitch);
    scroller->Construct(100);
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2, 3, 4}));
    engine.RunFrames(3);
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2, 3, 4})) << "nothing lies above the first entry";

    // Each step is one full row: at a content y of 75 row 0 ends 5 above the view's top edge at 25
    // and row 1 fills the view.
    for (int row = 1; row < 100; ++row) {
        scroller->Scroll({0, kPitch});
        engine.RunFrame();
        ASSERT_NO_FATAL_FAILURE(ExpectViewShowsItsRows(100, kPitch));
    }
    EXPECT_EQ(Indices(), (std::vector<int>{95, 96, 97, 98, 99}));
    const int movesAtTheEnd = moves;
    // One row past the end. Ten frames give the content time to come to rest, and only the resting
    // place is checked.
    scroller->Scroll({0, kPitch});
    engine.RunFrames(10);
    EXPECT_EQ(Indices(), (std::vector<int>{95, 96, 97, 98, 99}));
    EXPECT_EQ(moves, movesAtTheEnd);
    EXPECT_EQ(RowsInView(100, kPitch), std::set<int>{99}) << "the bottom stays";
}

TEST_F(UIBigDataScrollerTest, AGridStepsByItsCellsAndAPoolIsBuiltOnceUntilReset) {
    scroller = &Object("Scroller").AddComponent<UIBigDataScroller>();
    scroller->SetSize({200, 100});
    engine::SceneObject& content = Object("Content", &scroller->sceneObject());
    auto& grid = content.AddComponent<toolkit::Grid>();
    grid.SetCellSize({200, 60});
    grid.SetMaxPerLine(1);
    for (int i = 0; i < 8; ++i)
        Object("Cell" + std::to_string(i), &content).AddComponent<toolkit::Widget>().SetSize({200, 50});
    engine.RunFrame();
    scroller->Construct(50);
    ASSERT_EQ(scroller->Grid(), &grid);
    EXPECT_EQ(scroller->Table(), nullptr);

    // The place of cell 7, the last one; entry 8 must end up one cell height of 60 below it, not
    // one widget height of 50.
    const float lastY = scroller->Elements().back()->Widget()->transform().localPosition().y;
    scroller->content()->SetLocalPosition({0, 360, 0});  // the second-to-last cell in view, the second not
    engine.RunFrame();
    EXPECT_EQ(Indices().back(), 8);
    EXPECT_EQ(scroller->Elements().back()->Widget()->transform().localPosition().y, lastY - 60);

    // A second Construct changes the number of entries but keeps the eight elements already built.
    scroller->Construct(3);
    EXPECT_EQ(scroller->Elements().size(), 8u) << "the pool stays";
    EXPECT_EQ(scroller->MaxElementIndex(), 2);
    scroller->ResetContent();
    scroller->Construct(3);
    // Eight children give eight elements although only entries 0 to 2 exist, so an index may lie
    // past the last entry.
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "rebuilt from the children as they stand";
}

TEST_F(UIBigDataScrollerTest, AChildWithoutAWidgetEndsTheBuildingAndKeepsTheElementsBefore) {
    scroller = &Object("Scroller").AddComponent<UIBigDataScroller>();
    Object("Row0", &scroller->sceneObject()).AddComponent<toolkit::Widget>();
    Object("Row1", &scroller->sceneObject()).AddComponent<toolkit::Widget>();
    // Children are taken in order, so the two before this one become elements and "Row3" is never
    // reached.
    Object("Bare", &scroller->sceneObject());
    Object("Row3", &scroller->sceneObject()).AddComponent<toolkit::Widget>();
    try {
        scroller->Construct(10);
        FAIL() << "no error";
    } catch (const engine::MissingComponentError& e) {
        EXPECT_NE(std::string(e.what()).find("the children of the scroller 'Scroller' must carry a widget"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1}));
    // A negative length is refused even when a pool exists.
    EXPECT_THROW(scroller->Construct(-1), engine::ArgumentError);
}

TEST_F(UIBigDataScrollerTest, ANumberedListBuildsItsScrollerAndNumbersTheRows) {
    engine::SceneObject& object = Object("List", nullptr, false);
    scroller = &object.AddComponent<UIBigDataScroller>();
    std::vector<toolkit::Label*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(&Object("Row" + std::to_string(i), &object).AddComponent<toolkit::Label>());
    auto& list = object.AddComponent<UIScrollerNumberedList>();
    // The object is still inactive, so the list finds these values when it wakes.
    SetField(list, "_length", 2);
    SetField(list, "_format", std::string("#{0}/{0}"));
    SetField(list, "_firstNumber", 10);
    object.SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(scroller->MaxElementIndex(), 1);
    // The number shown is the first number plus the index, and it replaces both placeholders: 10 +
    // 0 gives "#10/10".
    EXPECT_EQ(rows[0]->text(), "#10/10");
    EXPECT_EQ(rows[1]->text(), "#11/11");
    EXPECT_EQ(rows[2]->text(), "") << "past the last entry";
    // The text after << is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    Object("Alone").AddComponent<UIScrollerNumberedList>();
    engine.RunFrame();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("has no UIBigDataScroller"), std::string::npos) << errors[0];
}

TEST(UIScrollerElement, NeedsAWidget) {
    try {
        UIScrollerElement element(nullptr, 0);
        FAIL() << "no error";
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "widget");
    }
}

}  // namespace
}  // namespace TorvaneInt::UI::testing
