/*
 * Checks that LaunchDetached starts a program with its arguments untouched, and that a failed
 * start is reported to the caller and the log.
 */
#include "platform/engine/device/ProcessLauncher.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "tests/platform/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

TEST(ProcessLauncher, PassesEachArgumentAsItIsWithoutAShell) {
    testing::TemporaryFolder folder;
    // A shell would split this name at the space and semicolon and run the parts in $( ) and
    // backticks.
    const auto file = folder.Path() / "a b;c $(echo d) `e` 'f'";

    ASSERT_TRUE(LaunchDetached({"touch", file.string()}));

    // The program runs on its own; give it ample time to finish.
    for (int i = 0; i < 1000 && !std::filesystem::exists(file); ++i) {
        // Waits at most 1000 times 10 ms, about ten seconds, and stops as soon as the file
        // appears.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    // A split name would have left several files.
    EXPECT_EQ(folder.Names().size(), 1u);
}

TEST(ProcessLauncher, AProgramThatCannotStartIsLoggedAndFalse) {
    testing::LogCapture log;

    EXPECT_FALSE(LaunchDetached({"karvold-no-such-program", "x"}));
    // An empty argument list has no program to start; it too must log one line, hence the two
    // below.
    EXPECT_FALSE(LaunchDetached({}));

    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Error);
    EXPECT_NE(log.lines[0].second.find("karvold-no-such-program"), std::string::npos) << log.lines[0].second;
    EXPECT_NE(log.lines[0].second.find("No such file"), std::string::npos) << log.lines[0].second;
}

}  // namespace
}  // namespace engine
