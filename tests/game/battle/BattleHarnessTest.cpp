#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/StageInfo.h"
#include "game/units/UnitStateMachine.h"
#include "tests/support/BattleHarness.h"

namespace Project_Karvold::testing {
namespace {

namespace events = TorvaneInt::EventSystem;

struct Sequence {
    void Started(engine::Object*, const events::EventArgs*) { heard.push_back("start"); }
    void Finished(engine::Object*, const events::EventArgs*) { heard.push_back("finish"); }
    std::vector<std::string> heard;
};

class BattleHarnessTest : public BattleHarness {
protected:
    // Where each spawned unit stands after a touch and some seconds, as one line.
    std::string PlayOnce() {
        StartBattle();
        Touch({{-2, 0, -8}, {0, 0, -8}, {2, 0, -8}});
        RunSeconds(2);
        std::string where;
        for (UnitStateMachine* unit : spawner().Units()) {
            const engine::Vector3 at = unit->transform().position();
            where += std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z) + ";";
        }
        StopAndClear();
        return where;
    }
};

TEST_F(BattleHarnessTest, ATouchIsOneSpawnSequenceAndClearingLeavesNothingBehind) {
    Sequence sequence;
    auto& started = Asset<events::EmptyEvent>("Events/SpawnStarted");
    auto& finished = Asset<events::EmptyEvent>("Events/SpawnFinished");
    started.Subscribe(events::EmptyEvent::Handler::Of<&Sequence::Started>(&sequence));
    finished.Subscribe(events::EmptyEvent::Handler::Of<&Sequence::Finished>(&sequence));

    const std::string first = PlayOnce();
    EXPECT_EQ(sequence.heard, (std::vector<std::string>{"start", "finish"}));
    EXPECT_EQ(reinforcements().Current(), 47);
    EXPECT_FALSE(BattleController::IsStarted());
    EXPECT_TRUE(spawner().Units().empty());
    EXPECT_TRUE(engine.world().FindObjectsOfType<StageInfo>().empty()) << "the stage clone is gone";
    EXPECT_TRUE(engine.world().FindObjectsOfType<UnitStateMachine>().empty()) << "every unit is back in the pool";

    EXPECT_EQ(PlayOnce(), first) << "a second battle plays the same, on the pooled units";
    started.Unsubscribe(events::EmptyEvent::Handler::Of<&Sequence::Started>(&sequence));
    finished.Unsubscribe(events::EmptyEvent::Handler::Of<&Sequence::Finished>(&sequence));
}

}  // namespace
}  // namespace Project_Karvold::testing
