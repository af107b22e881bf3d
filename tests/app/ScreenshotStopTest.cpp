#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/app/KarvoldRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualDisplay.h"

namespace karvold_app_test {
namespace {

// A screenshot asked for far into the game is stopped by SIGTERM or SIGINT as a window's close would stop it: it
// ends at once, says so and writes no picture.
TEST(ScreenshotStopTest, TheStopSignalsEndAScreenshotBeforeItsFrame) {
    if (const std::string& problem = testing_support::VirtualDisplay::Ensure(); !problem.empty())
        GTEST_SKIP() << problem;
    // Under the sanitizers the program's leak check at exit would judge the GL driver, which has been unloaded by
    // then and so cannot be named or set aside: the window tests check leaks in their own process instead.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string kept = sanitizer ? sanitizer : "";
    if (sanitizer)
        ::setenv("ASAN_OPTIONS", (kept + ":detect_leaks=0").c_str(), 1);
    for (const int signal : {SIGTERM, SIGINT}) {
        const testing_support::TempFolder temp;
        const std::filesystem::path data = temp.path() / "data";
        const std::filesystem::path out = temp.path() / "shot.png";
        // The data folder is made after the window has opened, so the signal finds the run in its frames.
        const StoppedRun stopped = RunKarvoldAndStop(
            {"screenshot", "--at", "1000000", "--out", out.string(), "--assets",
             std::string(KARVOLD_SOURCE_DIR) + "/assets", "--data-dir", data.string()},
            [&] { return std::filesystem::exists(data); }, signal, std::chrono::seconds(10));
        ASSERT_TRUE(stopped.signalled) << stopped.run.err;
        EXPECT_FALSE(stopped.killed) << "still running 10 s after signal " << signal;
        EXPECT_EQ(stopped.run.exitCode, 1) << stopped.run.err;
        EXPECT_NE(stopped.run.err.find("karvold: screenshot: stopped at frame "), std::string::npos) << stopped.run.err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    if (sanitizer)
        ::setenv("ASAN_OPTIONS", kept.c_str(), 1);
}

}  // namespace
}  // namespace karvold_app_test
