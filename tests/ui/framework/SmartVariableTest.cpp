/*
 * Checks how a watched integer reports and stores its writes. A handler before the change may
 * replace the written value, the "on" handlers then run while the old value is still stored, and
 * the "after" handlers run once the new one is in place. The journal makes that order visible by
 * reading the stored value inside each handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/framework/SmartVariable.h"

namespace TorvaneInt::UI::testing {
namespace {

// What each hearer saw, with the value stored at that moment.
struct Journal {
    // The handlers refer to this journal and to the variable, so the variable must not be written
    // once the journal is gone.
    void Watch(SmartVariable<int>& variable) {
        variable.OnChange.Add([&](const int& v) { lines.push_back(Line("on", v, variable.Value())); });
        variable.AfterChange.Add([&](const int& v) { lines.push_back(Line("after", v, variable.Value())); });
    }
    static std::string Line(const char* what, int heard, int stored) {
        return std::string(what) + " " + std::to_string(heard) + " (stored " + std::to_string(stored) + ")";
    }
    std::vector<std::string> lines;
};

TEST(SmartVariable, EveryWriteNotifiesInOrderAlsoOfTheValueItHolds) {
    SmartVariable<int> variable(7);
    Journal journal;
    journal.Watch(variable);
    EXPECT_EQ(variable.Value(), 7) << "the initial value is stored without a word";
    EXPECT_TRUE(journal.lines.empty());

    variable = 3;
    variable = 3;
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"on 3 (stored 7)", "after 3 (stored 3)", "on 3 (stored 3)",
                                                       "after 3 (stored 3)"}));
}

TEST(SmartVariable, TheLastBeforeChangeHandlerDecidesWhatIsStored) {
    SmartVariable<int> variable(5);
    Journal journal;
    journal.Watch(variable);
    std::vector<std::pair<int, int>> seen;
    variable.BeforeChange.Add([&](const int& previous, const int& next) {
        seen.emplace_back(previous, next);
        return next * 10;
    });
    // This handler also gets 9, not the 90 returned above, and its 0 replaces that 90.
    variable.BeforeChange.Add([&](const int& previous, const int& next) {
        seen.emplace_back(previous, next);
        return 0;
    });

    variable = 9;
    EXPECT_EQ(variable.Value(), 0);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{5, 9}, {5, 9}})) << "each handler sees the written value";
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"on 0 (stored 5)", "after 0 (stored 0)"}));
}

TEST(SmartVariable, AHearerThatWritesAgainLeavesTheOthersHearingTheirWrite) {
    SmartVariable<int> variable(0);
    std::vector<int> heard;
    // Writing 1 runs this handler, whose nested write of 2 reaches the second handler first; the
    // outer round then goes on with 1. The test on v ends the recursion.
    variable.AfterChange.Add([&](const int& v) {
        if (v == 1)
            variable = 2;
    });
    variable.AfterChange.Add([&](const int& v) { heard.push_back(v); });
    variable = 1;
    EXPECT_EQ(variable.Value(), 2);
    EXPECT_EQ(heard, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace TorvaneInt::UI::testing
