#include "core/util/TorvaneDebug.h"

#include <gtest/gtest.h>

#include <cmath>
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
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {.name = "eint", .text = TorvaneDebug::TextOf(SmartVariables::eint(-7)), .expected = "-7"},
        {.name = "bool", .text = TorvaneDebug::TextOf(true), .expected = "True"},
        {.name = "double", .text = TorvaneDebug::TextOf(2.5), .expected = "2.5"},
        {.name = "large double", .text = TorvaneDebug::TextOf(1e20), .expected = "1E+20"},
        {.name = "third", .text = TorvaneDebug::TextOf(1.0 / 3), .expected = "0.333333333333333"},
        {.name = "float third", .text = TorvaneDebug::TextOf(1.0f / 3), .expected = "0.3333333"},
        {.name = "large float", .text = TorvaneDebug::TextOf(1e20f), .expected = "1E+20"},
        {.name = "float of 9 digits", .text = TorvaneDebug::TextOf(123456789.0f), .expected = "1.234568E+08"},
        {.name = "small double", .text = TorvaneDebug::TextOf(0.00001), .expected = "1E-05"},
        {.name = "not a number", .text = TorvaneDebug::TextOf(std::nan("")), .expected = "NaN"},
        {.name = "long", .text = TorvaneDebug::TextOf(-9223372036854775807LL), .expected = "-9223372036854775807"},
        {.name = "unsigned byte", .text = TorvaneDebug::TextOf(static_cast<unsigned char>(200)), .expected = "200"},
        {.name = "char", .text = TorvaneDebug::TextOf('x'), .expected = "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, c.expected) << c.name;
    }
}

TEST_F(TorvaneDebugTest, ALoggedNumberShowsItsDefaultText) {
    TorvaneDebug::Log(1.0 / 3, true);
    TorvaneDebug::Warning(1e20f, true);
    EXPECT_EQ(lines, (std::vector<std::string>{"info 0.333333333333333", "warning 1E+20"}));
}

}  // namespace
}  // namespace TorvaneInt::Extensions
