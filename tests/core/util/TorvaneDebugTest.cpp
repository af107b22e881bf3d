/*
 * Checks which TorvaneDebug calls reach the engine log, at which level and with what text. The
 * fixture replaces the log sink with one that stores "level text" lines, and restores the default
 * after each test. Messages of several types go through the same calls, and TextOf is checked
 * separately for the text they become.
 */
#include "core/util/TorvaneDebug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/values/eint.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"

namespace TorvaneInt::Extensions {
namespace {

class TorvaneDebugTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            lines.push_back(std::string(engine::ToString(level)) + " " + std::string(text));
        });
    }
    void TearDown() override { engine::Log::SetSink({}); }
    std::vector<std::string> lines;
};

TEST_F(TorvaneDebugTest, WritesOnlyWhenPostedInBuilds) {
    const struct {
        const char* name;
        // Lambdas without captures convert to a plain function pointer, which lets calls with
        // different message types share one table.
        void (*write)(bool post);
        std::string line;
    } cases[] = {
        {"Log", [](bool post) { TorvaneDebug::Log("hello", post); }, "info hello"},
        {"Warning", [](bool post) { TorvaneDebug::Warning(std::string("careful"), post); }, "warning careful"},
        {"Error", [](bool post) { TorvaneDebug::Error(42, post); }, "error 42"},
        {"Exception", [](bool post) { TorvaneDebug::Exception(engine::FormatError("bad digit"), post); },
         "error Format: bad digit"},
        {"plain exception", [](bool post) { TorvaneDebug::Exception(std::runtime_error("boom"), post); }, "error boom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        // The false call comes first on an emptied list, so a line written without posting can't
        // be mistaken for the one expected below.
        c.write(false);
        EXPECT_TRUE(lines.empty());
        c.write(true);
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
    TorvaneDebug::Assertation("never", true);
    TorvaneDebug::Log("not posted");
    // The single line left is from the last case above, since lines is cleared before each case
    // and not after it.
    EXPECT_EQ(lines.size(), 1u) << "Assertation and calls without postInBuilds write nothing";
}

TEST_F(TorvaneDebugTest, MessageIsItsDefaultText) {
    EXPECT_EQ(TorvaneDebug::TextOf(SmartVariables::eint(-7)), "-7");
    EXPECT_EQ(TorvaneDebug::TextOf(true), "True");
    EXPECT_EQ(TorvaneDebug::TextOf(2.5), "2.5");
}

}  // namespace
}  // namespace TorvaneInt::Extensions
