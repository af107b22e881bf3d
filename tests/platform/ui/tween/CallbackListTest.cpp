/*
 * Covers a list of callbacks that are called in the order they were added and removed by the id
 * Add returned. Much of it concerns callbacks that change the list, or throw, while Invoke is
 * still running through it.
 */
#include "platform/ui/tween/CallbackList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Errors.h"

namespace toolkit {
namespace {

TEST(CallbackListTest, CallsInOrderAndRemovesByTheIdItGave) {
    CallbackList<int> list;
    std::vector<std::string> heard;
    const auto first = list.Add([&](int v) { heard.push_back("first " + std::to_string(v)); });
    const auto second = list.Add([&](int v) { heard.push_back("second " + std::to_string(v)); });
    EXPECT_NE(first, second);

    list.Invoke(1);
    EXPECT_TRUE(list.Remove(first));
    EXPECT_FALSE(list.Remove(first)) << "already removed";
    // Since 0 is never a valid id, it can stand for "not subscribed", as the initial ids in a
    // later test do.
    EXPECT_FALSE(list.Remove(0)) << "no callback has id 0";
    list.Invoke(2);

    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
    EXPECT_EQ(list.Count(), 1u);
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_FALSE(list.Remove(second)) << "cleared";
}

TEST(CallbackListTest, RefusesAnEmptyCallback) {
    CallbackList<> list;
    // Caught by hand because the parameter name is checked as well as the type.
    try {
        list.Add({});
        FAIL() << "an empty callback was accepted";
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "callback");
    }
    EXPECT_TRUE(list.Empty());
}

TEST(CallbackListTest, ChangesDuringACallApplyFromTheNextOneButRemovedCallbacksAreSkippedAtOnce) {
    CallbackList<> list;
    std::vector<std::string> heard;
    // Declared ahead of the callbacks and captured by reference, because Add returns an id only
    // after the lambda has been built.
    CallbackList<>::Id self = 0;
    CallbackList<>::Id victim = 0;
    // Removes itself and the one after it, and adds a newcomer.
    self = list.Add([&] {
        heard.push_back("self");
        list.Remove(self);
        list.Remove(victim);
        list.Add([&] { heard.push_back("newcomer"); });
    });
    victim = list.Add([&] { heard.push_back("victim"); });
    list.Add([&] { heard.push_back("last"); });

    list.Invoke();
    // The victim is skipped although this call had already begun, while the newcomer has to wait
    // for the next one.
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "last"}));

    heard.clear();
    list.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"last", "newcomer"}));
}

TEST(CallbackListTest, ClearingDuringACallStopsTheRest) {
    CallbackList<> list;
    int later = 0;
    list.Add([&] { list.Clear(); });
    list.Add([&] { ++later; });

    list.Invoke();

    EXPECT_EQ(later, 0);
    EXPECT_TRUE(list.Empty());
}

TEST(CallbackListTest, AnErrorEndsTheCallAndLeavesTheListWhole) {
    CallbackList<> list;
    int calls = 0;
    list.Add([] { throw engine::InvalidOperationError("broken"); });
    list.Add([&] { ++calls; });

    EXPECT_THROW(list.Invoke(), engine::InvalidOperationError);
    EXPECT_EQ(calls, 0);
    // The callback that threw stays subscribed, as does the one that was never reached.
    EXPECT_EQ(list.Count(), 2u);
}

}  // namespace
}  // namespace toolkit
