/*
 * Drives the stage reporter through its start and finish events and compares the lines it leaves
 * in the client's file. The fixture wires the events and a settable stage number into the
 * reporter, then runs one frame before each test body. Tests advance the engine's clock between
 * events, so times and durations can be compared as exact text. A separate table checks the
 * duration's formatting without an engine.
 */
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <string>
#include <vector>

#include "analytics/AnalyticsTypes.h"
#include "analytics/AppMetricaCustomEvents.h"
#include "core/events/Channels.h"
#include "game/data/DataTypes.h"
#include "game/data/GameEnums.h"
#include "game/data/PlayerStageNumber.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/FieldSetter.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TempFolder.h"

namespace Project_Karvold::Analytics::testing {
namespace {

using testing_support::SetField;

// The stage number without the stored preferences.
class StageNumber : public PlayerStageNumber {
public:
    // The reporter holds a pointer to this object, so a test changes the stage by assigning to the
    // field.
    int Current() override { return stage; }
    int stage = 1;
};

// A reporter on its channels, heard from the first frame, writing to a client over a temporary folder. Frames of a
// quarter second keep the game time exact.
class AppMetricaCustomEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDataTypes(engine::TypeRegistry::Instance());
        RegisterAnalyticsTypes(engine::TypeRegistry::Instance());
        // The client in use is shared by the whole process, so TearDown clears it before the
        // fixture's own client is destroyed.
        analytics_client::AnalyticsClient::Use(&client);
        reporter = &engine.world().CreateSceneObject("Analytics").AddComponent<AppMetricaCustomEvents>();
        SetField<PlayerStageNumber*>(*reporter, "_stageNumber", &stageNumber);
        SetField(*reporter, "_onBattleStart", &started);
        SetField(*reporter, "_onBattleFinished", &finished);
        // This frame moves the clock to 0.25 s, which is why the first expected time ends in
        // 00.25.
        engine.RunFrame();
    }
    void TearDown() override { analytics_client::AnalyticsClient::Use(nullptr); }

    std::vector<std::string> Lines() const {
        // Reads the file afresh on each call; a file that cannot be opened gives an empty list.
        std::ifstream in(client.filePath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The reported times are written as the "C" locale writes numbers, whatever the machine is set to.
    testing_support::ScopedLocale locale{"", "", "C"};
    // Stands before the client, which takes its path on construction and is destroyed first.
    testing_support::TempFolder folder;
    analytics_client::AnalyticsClient client{folder.path(), "run"};
    StageNumber stageNumber;
    TorvaneInt::EventSystem::CustomEvent started;
    TorvaneInt::EventSystem::CustomEvent finished;
    // After the assets, as content is: the scene goes first.
    engine::Engine engine{engine::EngineOptions{.targetFrameRate = 4}};
    AppMetricaCustomEvents* reporter = nullptr;
};

TEST_F(AppMetricaCustomEventsTest, EachEndReportsTheStageItsStartSawItsResultAndItsDuration) {
    stageNumber.stage = 3;
    started.Invoke(nullptr, std::any());
    // 333 frames of 0.25 s.
    engine.RunSeconds(83.25);
    stageNumber.stage = 4;  // a victory advances the stage before the end is heard
    finished.Invoke(nullptr, std::any(BattleResults::Victory));
    engine.RunSeconds(2);
    started.Invoke(nullptr, std::any());
    engine.RunSeconds(10.5);
    finished.Invoke(nullptr, std::any(BattleResults::Defeat));

    // The clock reads 0.25 at the first start, 83.5 at its end, 85.5 at the second start and 96 at
    // the last end, hence 00:01:36. The first finish still says level 3 although the stage was 4
    // by then.
    EXPECT_EQ(
        Lines(),
        (std::vector<std::string>{
            R"({"event":"level_start","parameters":{"level":"3"},"utc":"2000-01-01T00:00:00.2500000Z","run":"run"})",
            R"({"event":"level_finish","parameters":{"level":"3","result":"Victory","time":"83.25"},)"
            R"("utc":"2000-01-01T00:01:23.5000000Z","run":"run"})",
            R"({"event":"level_start","parameters":{"level":"4"},"utc":"2000-01-01T00:01:25.5000000Z","run":"run"})",
            R"({"event":"level_finish","parameters":{"level":"4","result":"Defeat","time":"10.5"},)"
            R"("utc":"2000-01-01T00:01:36.0000000Z","run":"run"})",
        }));
}

TEST_F(AppMetricaCustomEventsTest, TheDurationHasTheDecimalSeparatorOfTheProcesssLocale) {
    // Replaces the fixture's "C" locale until the test ends.
    const testing_support::ScopedLocale russian("", "", "ru_RU.UTF-8");
    started.Invoke(nullptr, std::any());
    engine.RunSeconds(83.25);
    finished.Invoke(nullptr, std::any(BattleResults::Victory));
    const std::vector<std::string> lines = Lines();
    // Stops the test here if a line is missing, since the next check indexes the second one.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(R"("time":"83,25")"), std::string::npos) << lines[1];
}

TEST(AppMetricaDurationText, SecondsInTheGeneralFormatOfFifteenDigitsWithTheDevicesSeparator) {
    struct Case {
        double seconds;
        const char* lang;
        const char* text;
    };
    // The sum 0.1 + 0.2 is slightly above 0.3 as a double, and rounding to 15 digits hides it.
    // 123456.789012345678 keeps 6 digits before the point and 9 after. 1e15 would need 16 digits,
    // so it turns to an exponent. 1E-05 has no separator, so the French locale leaves it
    // unchanged, and 1234567,5 shows that thousands are not grouped.
    const Case cases[] = {
        {.seconds = 83.25, .lang = "C", .text = "83.25"},
        {.seconds = 120, .lang = "C", .text = "120"},
        {.seconds = 0, .lang = "C", .text = "0"},
        {.seconds = 0.1 + 0.2, .lang = "C", .text = "0.3"},
        {.seconds = 1.0 / 3, .lang = "C", .text = "0.333333333333333"},
        {.seconds = 123456.789012345678, .lang = "C", .text = "123456.789012346"},
        {.seconds = 1e15, .lang = "C", .text = "1E+15"},
        {.seconds = 0.00001, .lang = "C", .text = "1E-05"},
        {.seconds = 83.25, .lang = "ru_RU.UTF-8", .text = "83,25"},
        {.seconds = 1.0 / 3, .lang = "de_DE.UTF-8", .text = "0,333333333333333"},
        {.seconds = 1234567.5, .lang = "ru_RU.UTF-8", .text = "1234567,5"},
        {.seconds = 0.00001, .lang = "fr_FR.UTF-8", .text = "1E-05"},
        {.seconds = 83.25, .lang = "en_US.UTF-8", .text = "83.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.text);
        const testing_support::ScopedLocale locale("", "", c.lang);
        EXPECT_EQ(AppMetricaCustomEvents::DurationText(c.seconds), c.text);
    }
}

TEST_F(AppMetricaCustomEventsTest, AnEndWithoutAResultReportsNothingAndADestroyedReporterHearsNoMore) {
    started.Invoke(nullptr, std::any());
    // The any holds an int, not a BattleResults, so the cast throws out of Invoke and the file
    // keeps only the start line.
    EXPECT_THROW(finished.Invoke(nullptr, std::any(1)), engine::InvalidCastError);
    EXPECT_EQ(Lines().size(), 1u);

    // The events belong to the fixture and outlive the reporter. They are invoked after a full
    // frame has passed, and the count must stay at 1; the reporter pointer must not be used from
    // here on.
    engine.world().Destroy(&reporter->sceneObject());
    engine.RunFrame();
    started.Invoke(nullptr, std::any());
    finished.Invoke(nullptr, std::any(BattleResults::Victory));
    EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace
}  // namespace Project_Karvold::Analytics::testing
