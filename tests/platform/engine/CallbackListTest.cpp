/*
 * Pins down the callback list's contract: order of calls, removal by id or by equality, and what
 * happens when the list changes or a callback throws while a call is under way. Callbacks write to
 * a local vector or counter, so the tests compare what was heard and in which order. The rule for
 * callbacks removed during a call is a template parameter of the list, and one scenario is run
 * with both choices.
 */
#include "platform/engine/CallbackList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Errors.h"

namespace engine {
namespace {

template <class... Args>
using FunctionList = CallbackList<std::function<void(Args...)>>;

TEST(CallbackListTest, CallsInOrderAndRemovesByTheIdItGave) {
    FunctionList<int> list;
    std::vector<std::string> heard;
    const auto first = list.Add([&](int v) { heard.push_back("first " + std::to_string(v)); });
    const auto second = list.Add([&](int v) { heard.push_back("second " + std::to_string(v)); });
    EXPECT_NE(first, second);

    list.Invoke(1);
    EXPECT_TRUE(list.Remove(first));
    EXPECT_FALSE(list.Remove(first)) << "already removed";
    // Id 0 can therefore stand for "not subscribed" in a caller's variable.
    EXPECT_FALSE(list.Remove(0)) << "no callback has id 0";
    list.Invoke(2);

    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
    EXPECT_EQ(list.Count(), 1u);
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_FALSE(list.Remove(second)) << "cleared";
}

TEST(CallbackListTest, RefusesAnEmptyCallback) {
    FunctionList<> list;
    // The error is caught by hand because its parameter name is checked too.
    try {
        list.Add({});
        FAIL() << "an empty callback was accepted";
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "callback");
    }
    EXPECT_TRUE(list.Empty());
}

// A comparable callback, as the event channels' handlers are: equal when it names the same hearer.
struct Named {
    const char* name = nullptr;
    std::vector<std::string>* heard = nullptr;
    // Tells the list whether a callback is empty, as std::function does: one without a name counts
    // as empty.
    explicit operator bool() const { return name != nullptr; }
    void operator()() const { heard->push_back(name); }
    // Compares the pointers, not the text, and leaves heard out. The test passes the same a and b
    // variables each time so that equal names are equal pointers.
    friend bool operator==(const Named& a, const Named& b) { return a.name == b.name; }
};

TEST(CallbackListTest, RemoveLastTakesTheLastEqualCallback) {
    CallbackList<Named> list;
    std::vector<std::string> heard;
    const char* a = "a";
    const char* b = "b";
    list.Add({a, &heard});
    list.Add({b, &heard});
    list.Add({a, &heard});

    EXPECT_TRUE(list.RemoveLast({a, &heard}));
    list.Invoke();
    // Removing the first a instead would have given b, a.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"})) << "the first a stays";
    EXPECT_FALSE(list.RemoveLast({"c", &heard})) << "never added";
    EXPECT_EQ(list.Count(), 2u);
}

// Removes itself and the one after it, and adds a newcomer: what the call under way does with each depends on the
// list's choice; every change shows from the next call on.
template <RemovedDuringCall Removed>
std::vector<std::vector<std::string>> TwoCallsWithChangesInTheFirst() {
    CallbackList<std::function<void()>, Removed> list;
    std::vector<std::string> heard;
    // The ids are known only after Add returns, so the callback captures the variables by
    // reference and reads them when it is invoked.
    std::uint64_t self = 0;
    std::uint64_t victim = 0;
    self = list.Add([&] {
        heard.push_back("self");
        // The callback goes on using its captures after removing itself, so the list has to keep
        // it alive until it returns, even while the Add below changes the list.
        list.Remove(self);
        list.Remove(victim);
        list.Add([&] { heard.push_back("newcomer"); });
    });
    victim = list.Add([&] { heard.push_back("victim"); });
    list.Add([&] { heard.push_back("last"); });

    std::vector<std::vector<std::string>> calls;
    for (int i = 0; i < 2; ++i) {
        list.Invoke();
        // Takes what this call heard and leaves the vector empty for the next one.
        calls.push_back(std::exchange(heard, {}));
    }
    return calls;
}

TEST(CallbackListTest, ChangesDuringACallApplyFromTheNextOneAndRemovalsAsTheListChose) {
    using Calls = std::vector<std::vector<std::string>>;
    // Self has already run when it removes itself, so the two choices differ only in the victim.
    // The newcomer waits for the second call either way, and is added once because self is gone by
    // then.
    EXPECT_EQ(TwoCallsWithChangesInTheFirst<RemovedDuringCall::Skipped>(),
              (Calls{{"self", "last"}, {"last", "newcomer"}}));
    EXPECT_EQ(TwoCallsWithChangesInTheFirst<RemovedDuringCall::Called>(),
              (Calls{{"self", "victim", "last"}, {"last", "newcomer"}}));
}

TEST(CallbackListTest, ClearingDuringACallStopsTheRest) {
    FunctionList<> list;
    int later = 0;
    list.Add([&] { list.Clear(); });
    list.Add([&] { ++later; });

    list.Invoke();

    // The second callback was in the list when the call began, yet clearing drops it from the call
    // under way.
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(list.Empty());
}

TEST(CallbackListTest, AnErrorEndsTheCallAndLeavesTheListWhole) {
    FunctionList<> list;
    int calls = 0;
    list.Add([] { throw InvalidOperationError("broken"); });
    list.Add([&] { ++calls; });

    EXPECT_THROW(list.Invoke(), InvalidOperationError);
    EXPECT_EQ(calls, 0);
    // The throwing callback is not removed, so a further call would reach it again.
    EXPECT_EQ(list.Count(), 2u);
}

}  // namespace
}  // namespace engine
