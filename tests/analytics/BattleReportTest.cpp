/*
 * Fights one battle on the test content and checks the two lines that the analytics client leaves
 * in its file, a start and a finish. The fixture installs its own client before running a frame;
 * the test plays one second, strikes down every soldier and reads the file back after
 * StopAndClear. The expected time comes from the test's own timestamps around the fight.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "analytics/AppMetricaCustomEvents.h"
#include "game/units/UnitHealth.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/engine/DateTime.h"
#include "tests/support/BattleHarness.h"

namespace Project_Karvold::testing {
namespace {

// Strikes down every soldier of the stage at once, as a battle's last blow would.
void StrikeDownEverySoldier(engine::SceneObject& stage) {
    for (UnitHealth* soldier : stage.FindAllInChildren<UnitHealth>())
        soldier->Subtract(nullptr, static_cast<int>(soldier->Current()));
}

// The battles of the test content's game scene, reported through a client over the fixture's data folder.
class BattleReportTest : public BattleHarness {
protected:
    void SetUp() override {
        BattleHarness::SetUp();
        analytics_client::AnalyticsClient::Use(&client);
        RunFrames(1);  // the reporter hears from its first frame on
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before that
        // member is destroyed.
        analytics_client::AnalyticsClient::Use(nullptr);
        BattleHarness::TearDown();
    }
    std::vector<std::string> Lines() const {
        std::ifstream in(client.filePath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    analytics_client::AnalyticsClient client{folder.path(), "run"};
};

TEST_F(BattleReportTest, AWonBattleIsReportedWithItsStartingStageAndItsGameTime) {
    OnStage(1);
    StartBattle();
    const engine::DateTime startedAt = engine::DateTime::UtcNow();
    RunSeconds(1);
    StrikeDownEverySoldier(battle().Stage()->sceneObject());
    const engine::DateTime finishedAt = engine::DateTime::UtcNow();
    ASSERT_EQ(results, std::vector<BattleResults>{BattleResults::Victory});
    // The stage counter has already moved on to 2, while both lines below must still say level 1.
    EXPECT_EQ(stageNumber().Current(), 2);
    StopAndClear();

    // A tick difference equal to kTicksPerSecond gives 1.0 second. This text must match the
    // reported one exactly; the tolerance of 0.03 applies only to how long the fight lasted.
    const std::string time = Analytics::AppMetricaCustomEvents::DurationText(
        static_cast<double>(finishedAt.Ticks() - startedAt.Ticks()) / engine::DateTime::kTicksPerSecond);
    EXPECT_NEAR(std::stod(time), 1.0, 0.03);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind(R"({"event":"level_start","parameters":{"level":"1"},)", 0), 0u) << lines[0];
    EXPECT_EQ(
        lines[1].rfind(
            R"({"event":"level_finish","parameters":{"level":"1","result":"Victory","time":")" + time + "\"},", 0),
        0u)
        << lines[1];
}

}  // namespace
}  // namespace Project_Karvold::testing
