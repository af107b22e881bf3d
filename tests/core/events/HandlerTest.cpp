/*
 * Checks how a handler, a small callable bound to a member function with its target or to a free
 * function, is built, compared, called and refused. The targets and free functions append a text
 * for each call to one shared list, so a test can read back which function ran, on which target
 * and with what value. The fixture empties that list before each test, which keeps one test's
 * calls out of the next one's expectation.
 */
#include "core/events/Handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Errors.h"

namespace TorvaneInt::EventSystem {
namespace {

using IntHandler = Handler<int>;

// At namespace scope because the free functions have no object through which they could reach a
// log.
std::vector<std::string> calls;

struct Target {
    std::string name;
    void Handle(int value) { calls.push_back(name + ".Handle(" + std::to_string(value) + ")"); }
    void HandleOther(int value) { calls.push_back(name + ".HandleOther(" + std::to_string(value) + ")"); }
};

void Free(int value) {
    calls.push_back("Free(" + std::to_string(value) + ")");
}
void OtherFree(int value) {
    calls.push_back("OtherFree(" + std::to_string(value) + ")");
}

class HandlerTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    Target a{"a"};
    Target b{"b"};
};

TEST_F(HandlerTest, EqualWhenTargetAndMethodAre) {
    struct Case {
        const char* name;
        IntHandler lhs, rhs;
        bool equal;
    };
    const Case cases[] = {
        {"same target and method", IntHandler::Of<&Target::Handle>(&a), IntHandler::Of<&Target::Handle>(&a), true},
        {"other target", IntHandler::Of<&Target::Handle>(&a), IntHandler::Of<&Target::Handle>(&b), false},
        {"other method", IntHandler::Of<&Target::Handle>(&a), IntHandler::Of<&Target::HandleOther>(&a), false},
        {"same free function", IntHandler::Of<&Free>(), IntHandler::Of<&Free>(), true},
        {"other free function", IntHandler::Of<&Free>(), IntHandler::Of<&OtherFree>(), false},
        {"free function and member", IntHandler::Of<&Free>(), IntHandler::Of<&Target::Handle>(&a), false},
        {"null and null", IntHandler(), IntHandler(), true},
        {"null and member", IntHandler(), IntHandler::Of<&Target::Handle>(&a), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lhs == c.rhs, c.equal);
        // Compared both ways round, so an equality that looks at one side alone, for instance at
        // whether the left one is null, is caught.
        EXPECT_EQ(c.rhs == c.lhs, c.equal);
    }
}

TEST_F(HandlerTest, CallsItsTargetsMethodOrItsFunction) {
    // Member and free handlers share one array: the kind of function bound is not part of the
    // handler's type.
    const IntHandler handlers[] = {IntHandler::Of<&Target::HandleOther>(&b), IntHandler::Of<&Free>(),
                                   IntHandler::Of<&Target::Handle>(&a)};
    for (const IntHandler& handler : handlers) {
        handler(7);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"b.HandleOther(7)", "Free(7)", "a.Handle(7)"}));
}

TEST_F(HandlerTest, NullOnlyWhenDefaultBuilt) {
    EXPECT_TRUE(IntHandler().IsNull());
    EXPECT_FALSE(IntHandler::Of<&Target::Handle>(&a).IsNull());
    EXPECT_FALSE(IntHandler::Of<&Free>().IsNull());
}

TEST_F(HandlerTest, MemberHandlerWithoutTargetIsRefused) {
    Target* nobody = nullptr;
    try {
        IntHandler::Of<&Target::Handle>(nobody);
        // Reached when building the handler raised no error; the hand-written try is there because
        // the parameter name is checked as well as the type.
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "target");
    }
}

}  // namespace
}  // namespace TorvaneInt::EventSystem
