/*
 * Checks the parsing of input scripts from JSON text and their loading from disk. Parsing yields
 * timed events with a start, a duration and two end points, from which a position at a given time
 * is computed. Malformed content raises FormatError, whose message starts with the source name and
 * then the field path or JSON position. Paths that cannot serve as a script file raise
 * ArgumentError instead.
 */
#include "platform/engine/view/InputScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <string>

#include "platform/engine/Errors.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(InputScriptTest, ReadsTouchesAndSwipes) {
    const InputScript script = InputScript::Parse(R"({"events":[
        {"time":0.5,"touch":[100,200],"duration":1.0},
        {"time":2,"swipe":{"from":[100,200],"to":[300,250]},"duration":0.5}]})",
                                                  "test.input.json");
    ASSERT_EQ(script.Events().size(), 2u);
    const InputScriptEvent& touch = script.Events()[0];
    EXPECT_DOUBLE_EQ(touch.time, 0.5);
    EXPECT_DOUBLE_EQ(touch.duration, 1.0);
    EXPECT_EQ(touch.from, (Vector2{100, 200}));
    // A touch is stored as a swipe whose two ends coincide, so both kinds share one event type.
    EXPECT_EQ(touch.to, touch.from);
    const InputScriptEvent& swipe = script.Events()[1];
    EXPECT_EQ(swipe.from, (Vector2{100, 200}));
    EXPECT_EQ(swipe.to, (Vector2{300, 250}));
    // The length is the end of the script: the swipe ends at 2 + 0.5 = 2.5, after the touch at
    // 1.5.
    EXPECT_DOUBLE_EQ(script.Length(), 2.5);

    // PositionAt takes script time, not time since the event began. 2.25 is halfway through the
    // swipe from 2 to 2.5, giving (200, 225); times outside that span are clamped to the nearer
    // end.
    EXPECT_EQ(swipe.PositionAt(1.0), swipe.from);
    EXPECT_EQ(swipe.PositionAt(2.25), (Vector2{200, 225}));
    EXPECT_EQ(swipe.PositionAt(9.0), swipe.to);
    EXPECT_DOUBLE_EQ(InputScript::Parse(R"({"events":[]})", "empty").Length(), 0);
}

struct BadScript {
    const char* json;
    // The expected start of the message after the file name; the rest may differ, as in the last
    // case, which stops at "the number".
    const char* message;
};

TEST(InputScriptTest, BadScriptsNameTheEventAndTheField) {
    // The JSON columns count from 1. In the trailing text the error falls on column 17, the "a",
    // because "tr" could still begin "true". For numbers out of range the column is that of the
    // number's first character: 20 for 1e309 and 46 for -2e400.
    const BadScript cases[] = {
        {R"({"events":[{"time":0.5,"touch":[1,2]}]})", "events[0].duration: is missing"},
        {R"({"events":[{"time":0,"duration":1,"touch":[1,2]},{"time":1,"duration":-1,"touch":[1,2]}]})",
         "events[1].duration: must not be negative"},
        {R"({"events":[{"time":"soon","duration":1,"touch":[1,2]}]})", "events[0].time: expected a number"},
        {R"({"events":[{"time":0,"duration":1,"touch":[1]}]})", "events[0].touch: expected [x, y] in pixels"},
        {R"({"events":[{"time":0,"duration":1,"swipe":{"from":[1,2]}}]})", "events[0].swipe.to: is missing"},
        {R"({"events":[{"time":0,"duration":1,"swipe":{"from":[1,"a"],"to":[3,4]}}]})",
         "events[0].swipe.from[1]: expected a number"},
        {R"({"events":[{"time":0,"duration":1,"touch":[1,2],"swipe":{"from":[1,2],"to":[3,4]}}]})",
         "events[0]: has both \"touch\" and \"swipe\""},
        {R"({"events":[{"time":0,"duration":1}]})", "events[0]: needs \"touch\" or \"swipe\""},
        {R"({"events":[{"time":0,"duration":1,"tuoch":[1,2]}]})", "events[0].tuoch: unknown field"},
        {R"({"events":[7]})", "events[0]: expected an object"},
        {R"({"events":{}})", "events: expected an array"},
        {R"({})", "events: is missing"},
        {R"({"events":[]} trailing)", "bad JSON at line 1, column 17: syntax error"},
        {R"({"events":[{"time":1e309,"duration":1,"touch":[1,2]}]})",
         "bad JSON at line 1, column 20: the number 1e309 is outside the range of a double"},
        {R"({"events":[{"time":0,"duration":1,"touch":[1,-2e400]}]})", "bad JSON at line 1, column 46: the number"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            InputScript::Parse(c.json, "test.input.json");
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(std::string("test.input.json: ") + c.message, 0), 0u) << e.what();
        }
    }
}

TEST(InputScriptTest, NestingTooDeepForAnyScriptIsRefusedBeforeItIsBuilt) {
    // The brackets start at column 43, already inside an object, an array and an object. The 254th
    // bracket, at column 43 + 253 = 296, is therefore level 257, the first one past the limit of
    // 256.
    const std::string deep = std::string(65536, '[') + std::string(65536, ']');
    const std::string text = R"({"events":[{"time":0,"duration":1,"touch":)" + deep + "}]}";
    EXPECT_THAT([&] { InputScript::Parse(text, "deep.input.json"); },
                ::testing::ThrowsMessage<FormatError>(
                    ::testing::StartsWith("deep.input.json: bad JSON at line 1, column 296: nested deeper than 256")));
}

TEST(InputScriptTest, AFileThatCannotBeReadIsNamed) {
    const testing_support::TempFolder folder;
    // Sparse: larger than the limit without writing it.
    const std::string large = (folder.path() / "large.input.json").string();
    // The temporary stream closes at the end of this statement, so the file exists and is flushed
    // before it is resized.
    std::ofstream(large) << "{";
    // One byte more than the limit of 16777216, the smallest size that must be refused.
    std::filesystem::resize_file(large, 16777217);
    const std::string pipe = (folder.path() / "pipe.input.json").string();
    // Opening a pipe for reading normally blocks until a writer appears, so a loader that opened
    // it plainly would hang the test here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {"/nonexistent/battle.input.json", "/nonexistent/battle.input.json: the file cannot be read"},
        {"/", "/: is a folder, not a file"},
        {large, large + ": the file is larger than 16777216 bytes"},
        // Endless, or waiting for a writer: refused as opened, never read.
        {"/dev/zero", "/dev/zero: is a device, not a file"},
        {pipe, pipe + ": is a named pipe (FIFO), not a file"},
    };
    for (const auto& c : cases) {
        // The match is on the whole message, unlike the prefix match used for bad content.
        EXPECT_THAT([&] { InputScript::Load(c.file); },
                    ::testing::ThrowsMessage<ArgumentError>(::testing::StrEq(c.message)));
    }
}

}  // namespace
}  // namespace engine
