/*
 * Reports events through an AnalyticsClient and compares the file it writes, or the errors it
 * logs, with exact text. Events go to a file in a temporary folder, one JSON object a line,
 * stamped with the engine's virtual clock so that the expected times are fixed. Two kinds of
 * failure are kept apart: a write that fails is logged and the caller carries on, while a bad
 * argument throws and leaves no file. The client shared through Instance is global state, so the
 * fixture uninstalls it after each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsClient.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "tests/support/TempFolder.h"

namespace analytics_client {
namespace {

// Reads the bytes as they are, without translating line ends. A file that is missing or empty
// gives an empty string, so a comparison with the expected text fails instead of the read.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class AnalyticsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            // Only errors are kept, so other log lines do not disturb the comparisons with the
            // exact list.
            if (level == engine::LogLevel::Error)
                errors.emplace_back(text);
        });
    }
    void TearDown() override {
        // A test installs a client that lives on its own stack, so the shared instance must let go
        // of it before the next test runs.
        AnalyticsClient::Use(nullptr);
        engine::Log::SetSink({});
    }

    engine::Engine engine{[] {
        engine::EngineOptions options;
        // Four frames a second make each frame 0.25 seconds long, so 83.25 seconds are exactly 333
        // frames and the stamp needs no rounding.
        options.targetFrameRate = 4;
        return options;
    }()};
    testing_support::TempFolder folder;
    std::vector<std::string> errors;
};

TEST_F(AnalyticsClientTest, EachEventIsAppendedAsOneLineStampedWithTheVirtualClockAndTheRunId) {
    // Lines already there are kept: the file holds every run's events.
    std::ofstream(folder.path() / AnalyticsClient::FILE_NAME) << "{\"event\":\"earlier\"}\n";
    AnalyticsClient client(folder.path(), "run-7");
    client.ReportEvent("level_start", {{"level", "3"}});
    // The clock starts at midnight, so 83.25 seconds later the stamp reads 00:01:23.25.
    engine.RunSeconds(83.25);
    client.ReportEvent("level_finish", {{"level", "3"}, {"result", "Victory"}, {"time", "83.25"}});
    // Holds a quote, a line break and a byte that is not valid UTF-8. The first two have to come
    // out escaped, which keeps the event on one line, and the last as the replacement character.
    client.ReportEvent("note", {{"text", "a \"quote\"\n\xff"}});

    EXPECT_EQ(ReadFile(client.filePath()),
              "{\"event\":\"earlier\"}\n"
              R"({"event":"level_start","parameters":{"level":"3"},"utc":"2000-01-01T00:00:00.0000000Z","run":"run-7"})"
              "\n"
              R"({"event":"level_finish","parameters":{"level":"3","result":"Victory","time":"83.25"},)"
              R"("utc":"2000-01-01T00:01:23.2500000Z","run":"run-7"})"
              "\n"
              R"({"event":"note","parameters":{"text":"a \"quote\"\n�"},"utc":"2000-01-01T00:01:23.2500000Z",)"
              R"("run":"run-7"})"
              "\n");
    EXPECT_TRUE(errors.empty());
}

TEST_F(AnalyticsClientTest, TheSharedInstanceDropsEventsUntilAClientIsInstalled) {
    EXPECT_TRUE(AnalyticsClient::Instance().filePath().empty());
    // Dropped for good and not held back: the file compared below has only the event for level 2.
    AnalyticsClient::Instance().ReportEvent("level_start", {{"level", "1"}});

    AnalyticsClient client(folder.path(), AnalyticsClient::HEADLESS_RUN_ID);
    AnalyticsClient::Use(&client);
    AnalyticsClient::Instance().ReportEvent("level_start", {{"level", "2"}});
    EXPECT_EQ(ReadFile(client.filePath()),
              R"({"event":"level_start","parameters":{"level":"2"},"utc":"2000-01-01T00:00:00.0000000Z",)"
              R"("run":"headless"})"
              "\n");
}

TEST_F(AnalyticsClientTest, AFailedWriteIsLoggedAndTheNextEventStillGoesOut) {
    struct Case {
        const char* name;
        void (*prepare)(const std::filesystem::path& folder);
        const char* reason;
    };
    // Each case prepares its own folder and names the reason that must end the logged message. The
    // first prepares nothing, so its folder does not exist.
    const Case cases[] = {
        {.name = "no folder", .prepare = [](const std::filesystem::path&) {}, .reason = "No such file or directory"},
        // Neither a device nor a pipe nobody reads is written to: the pipe would hold the game until read.
        {.name = "a device",
         .prepare =
             [](const std::filesystem::path& at) {
                 std::filesystem::create_directories(at);
                 // This device can be opened, but each write to it fails for lack of space. The
                 // expected reason speaks of a device and not of space, so the kind of file has to
                 // be noticed first.
                 std::filesystem::create_symlink("/dev/full", at / AnalyticsClient::FILE_NAME);
             },
         .reason = "it is a device, not a file"},
        {.name = "a named pipe",
         .prepare =
             [](const std::filesystem::path& at) {
                 std::filesystem::create_directories(at);
                 ASSERT_EQ(::mkfifo((at / AnalyticsClient::FILE_NAME).c_str(), 0600), 0);
             },
         .reason = "it is a named pipe (FIFO), not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sink adds to one list for the whole test, and each case expects exactly one message.
        errors.clear();
        const std::filesystem::path at = folder.path() / c.name;
        c.prepare(at);
        AnalyticsClient client(at, "run");
        // A failed write must not reach the caller, so that analytics cannot interrupt the game.
        EXPECT_NO_THROW(client.ReportEvent("level_start", {{"level", "1"}}));
        EXPECT_EQ(errors, std::vector<std::string>{"Analytics: the event \"level_start\" was not written to " +
                                                   client.filePath().string() + ": " + c.reason});
    }
    // Once the folder is there, events go out again.
    std::filesystem::create_directories(folder.path() / "no folder");
    // Uses the folder that was missing in the first case, which has been created by now.
    AnalyticsClient client(folder.path() / "no folder", "run");
    client.ReportEvent("level_start", {{"level", "1"}});
    EXPECT_NE(ReadFile(client.filePath()).find("\"level_start\""), std::string::npos);
}

TEST_F(AnalyticsClientTest, AnEventWithoutANameOrWithAParameterTwiceIsRefusedAndWritesNothing) {
    AnalyticsClient client(folder.path(), "run");
    try {
        client.ReportEvent("", {{"level", "1"}});
        // Records the failure without leaving the test, so the checks that follow still run.
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "name");
    }
    try {
        // The repeated key is not next to its first use, and its value differs. The error has to
        // name the key.
        client.ReportEvent("level_finish", {{"level", "1"}, {"result", "Victory"}, {"level", "2"}});
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "parameters");
        EXPECT_NE(e.Message().find("Key: level"), std::string::npos);
    }
    // Neither creating the client nor the two refused events may leave a file behind, not even an
    // empty one.
    EXPECT_FALSE(std::filesystem::exists(client.filePath()));
}

TEST(AnalyticsRunId, WindowRunsDrawThirtyTwoHexDigitsAnew) {
    const std::string first = AnalyticsClient::RandomRunId();
    EXPECT_EQ(first.size(), 32u);
    // No character outside the lower-case hex digits is found, so capitals would fail as well.
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(AnalyticsClient::RandomRunId(), first);
}

}  // namespace
}  // namespace analytics_client
