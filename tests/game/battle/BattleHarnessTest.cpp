/*
 * Tests the battle harness itself: that a battle can be played, cleared and played again with the
 * same outcome, and that running until the finish stops on the right frame. The first test
 * compares two battles by a line of text holding every unit's position. The second places a
 * component in the world that kills all the stage's soldiers after a set number of frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/StageInfo.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitStateMachine.h"
#include "tests/support/BattleHarness.h"

namespace Project_Karvold::testing {
namespace {

namespace events = TorvaneInt::EventSystem;

// Both handlers write to one list, so it shows the order of the events as well as how often each
// came.
struct Sequence {
    void Started(engine::Object*, const events::EventArgs*) { heard.push_back("start"); }
    void Finished(engine::Object*, const events::EventArgs*) { heard.push_back("finish"); }
    std::vector<std::string> heard;
};

// Strikes down every soldier of the stage once its countdown of frames runs out, as a battle's last blow would.
class Assassin : public engine::Component {
public:
    Assassin() { TakePart(engine::phases::kFrame); }
    void OnFrame(const engine::Frame& /*frame*/) override {
        // Counted down before the comparison, so a value of 20 strikes on the 20th frame. The
        // count then goes below zero, and later frames do not strike again.
        if (--frames != 0)
            return;
        for (UnitHealth* soldier : stage->FindAllInChildren<UnitHealth>())
            soldier->Subtract(nullptr, static_cast<int>(soldier->Current()));
    }
    // Must be set before the countdown ends, because it is used without a check.
    engine::SceneObject* stage = nullptr;
    int frames = 0;
};

class BattleHarnessTest : public BattleHarness {
protected:
    // Where each spawned unit stands after a touch and some seconds, as one line.
    std::string PlayOnce() {
        StartBattle();
        // One touch through three points, two units of distance apart, which spawns three units.
        Touch({{-2, 0, -8}, {0, 0, -8}, {2, 0, -8}});
        RunSeconds(2);
        std::string where;
        // Each unit adds its own section, so a differing number of units changes the text as much
        // as a differing position.
        for (UnitStateMachine* unit : spawner().Units()) {
            const engine::Vector3 at = unit->transform().position();
            where += std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z) + ";";
        }
        // The positions are gathered first, since clearing sends the units back to the pool.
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
    // 50 less the three spawned. The count outlasts the battle until the next start fills it
    // again.
    EXPECT_EQ(reinforcements().Current(), 47);
    EXPECT_FALSE(BattleController::IsStarted());
    EXPECT_TRUE(spawner().Units().empty());
    EXPECT_TRUE(engine.world().FindAll<StageInfo>().empty()) << "the stage clone is gone";
    EXPECT_TRUE(engine.world().FindAll<UnitStateMachine>().empty()) << "every unit is back in the pool";

    // The texts match only if both battles place the same units, in the same order, to six
    // decimals.
    EXPECT_EQ(PlayOnce(), first) << "a second battle plays the same, on the pooled units";
    started.Unsubscribe(events::EmptyEvent::Handler::Of<&Sequence::Started>(&sequence));
    finished.Unsubscribe(events::EmptyEvent::Handler::Of<&Sequence::Finished>(&sequence));
}

TEST_F(BattleHarnessTest, RunningUntilTheFinishStopsAtTheFrameOfTheResult) {
    StartBattle();
    auto& assassin = engine.world().CreateSceneObject("Assassin").AddComponent<Assassin>();
    // The stage is the clone made by the start, so this cannot be set earlier.
    assassin.stage = &battle().Stage()->sceneObject();
    assassin.frames = 20;
    const std::int64_t start = engine.frameCount();
    // Half of the countdown passes here, and running out of time is reported as false rather than
    // as an error.
    EXPECT_FALSE(RunUntilFinished(0.2)) << "10 frames of 50 a second";
    EXPECT_TRUE(RunUntilFinished(5));
    EXPECT_EQ(results, std::vector<BattleResults>{BattleResults::Victory});
    // Ten frames from the first run and ten from the second. The limit of 5 seconds would have
    // allowed 250, so the run ended with the result.
    EXPECT_EQ(engine.frameCount() - start, 20) << "no frame after the finish";
    StopAndClear();
}

}  // namespace
}  // namespace Project_Karvold::testing
