/*
 * Checks that engine errors carry a kind, a readable message and, where it applies, the name of
 * the parameter or type at fault.
 */
#include "platform/engine/Errors.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Errors, ArgumentNullNamesTheParameterAndIsAnArgumentError) {
    try {
        throw ArgumentNullError("handler");
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.Kind(), ErrorKind::ArgumentNull);
        EXPECT_EQ(e.ParamName(), "handler");
        EXPECT_EQ(e.Message(), "Value cannot be null. (Parameter 'handler')");
    }
}

TEST(Errors, GivenMessageIsKeptWordForWord) {
    const OperationCancelledError e("Battle already started! Start battle operation canceled.");
    EXPECT_EQ(e.Kind(), ErrorKind::OperationCancelled);
    EXPECT_EQ(e.Message(), "Battle already started! Start battle operation canceled.");
    EXPECT_EQ(ToString(e.Kind()), "OperationCancelled");
}

TEST(Errors, MissingComponentNamesTheType) {
    const MissingComponentError e("UnitAttack", "Archer");
    EXPECT_EQ(e.TypeName(), "UnitAttack");
    // Only the two names are required, which leaves the wording around them free to change.
    EXPECT_NE(e.Message().find("UnitAttack"), std::string::npos);
    EXPECT_NE(e.Message().find("Archer"), std::string::npos);
}

}  // namespace
}  // namespace engine
