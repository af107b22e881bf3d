/*
 * Checks how the data folder is chosen and made ready. Choose only picks a path from the option
 * and the environment, Resolve also creates it, and Prepare reports by its result whether the
 * folder can be used. Having no place to choose throws, while a place that is blocked is logged.
 */
#include "platform/engine/storage/DataFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Errors.h"
#include "tests/platform/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

struct ChoiceCase {
    const char* what;
    std::string explicitFolder;
    // Holds, in this order, the program's own variable, XDG_DATA_HOME and HOME.
    DataFolder::Environment environment;
    std::string expected;
};

// The option and the program's own variable are used unchanged, while the two general places get a
// karvold folder of their own. With "xdg" and "/home/p" the relative first value is skipped and
// HOME gives /home/p/.local/share/karvold.
TEST(DataFolder, ChoosesTheFirstGivenPlace) {
    const ChoiceCase cases[] = {
        {"the option wins", "/opt/option", {"/env/dir", "/xdg", "/home/p"}, "/opt/option"},
        {"then the variable", "", {"/env/dir", "/xdg", "/home/p"}, "/env/dir"},
        {"a relative variable is taken as given", "", {"saves", "/xdg", "/home/p"}, "saves"},
        {"then XDG_DATA_HOME", "", {"", "/xdg", "/home/p"}, "/xdg/karvold"},
        {"a relative XDG_DATA_HOME does not count", "", {"", "xdg", "/home/p"}, "/home/p/.local/share/karvold"},
        {"then HOME", "", {"", "", "/home/p"}, "/home/p/.local/share/karvold"},
    };
    for (const ChoiceCase& c : cases) {
        EXPECT_EQ(DataFolder::Choose(c.explicitFolder, c.environment), std::filesystem::path(c.expected)) << c.what;
    }
}

TEST(DataFolder, NoPlaceAtAllIsAnError) {
    // The leading :: is needed: inside namespace engine, plain testing means engine::testing, the
    // helpers of these tests.
    EXPECT_THAT([] { DataFolder::Choose({}, {}); },
                ::testing::ThrowsMessage<InvalidOperationError>(::testing::HasSubstr("--data-dir")));
}

TEST(DataFolder, ResolveCreatesTheGivenFolder) {
    testing::TemporaryFolder temporary;
    // Neither level exists yet, so both have to be created.
    const auto wanted = temporary.Path() / "nested" / "data";

    EXPECT_EQ(DataFolder::Resolve(wanted), wanted);

    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_TRUE(DataFolder::Prepare(wanted)) << "an existing folder is fine";
}

TEST(DataFolder, AFileInTheWayIsLoggedNotThrown) {
    testing::TemporaryFolder temporary;
    const auto blocked = temporary.Path() / "data";
    testing::WriteText(blocked, "not a folder");
    // Has to exist before Prepare runs, or the message would go past it.
    testing::LogCapture log;

    EXPECT_FALSE(DataFolder::Prepare(blocked));

    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Error);
    EXPECT_NE(log.lines[0].second.find(blocked.string()), std::string::npos) << log.lines[0].second;
}

}  // namespace
}  // namespace engine
