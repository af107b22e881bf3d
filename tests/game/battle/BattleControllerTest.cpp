/*
 * Plays whole battles on the test harness and checks how they start, count reinforcements, measure
 * progress and end in victory or defeat. The tests act by spawning units, damaging health and
 * raising event assets, then read the controller's state, the harness's list of results and a log
 * of events. That log records the order in which steps are heard, which is what many expectations
 * are about. A test calls Listen once its setup is done, so that setup events stay out of the log.
 * Stopping and clearing between battles matters because whether a battle is started is asked of
 * the controller class itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/values/efloat.h"
#include "game/data/BattleObject.h"
#include "game/data/PlayerSelectedUnit.h"
#include "game/data/StageInfo.h"
#include "game/data/UnitInfo.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Errors.h"
#include "tests/support/BattleHarness.h"

namespace Project_Karvold::testing {
namespace {

namespace events = TorvaneInt::EventSystem;

// Every step of a battle's end, in the order heard.
struct EventLog {
    // The started flag and the stage number are read while the event is being raised, so an entry
    // such as "finish Victory started stage 1" proves that stopping and advancing come later. The
    // any_cast throws if the event carries anything but a BattleResults.
    void Finish(engine::Object*, const std::any& result) {
        const bool victory = std::any_cast<BattleResults>(result) == BattleResults::Victory;
        entries.push_back(std::string(victory ? "finish Victory" : "finish Defeat") +
                          (BattleController::IsStarted() ? " started" : " stopped") + " stage " +
                          std::to_string(stageNumber->Current()));
    }
    // The value is dropped, because the tests read it from the battle and need only the place of
    // this event in the order.
    void Progress(engine::Object*, const float&) { entries.push_back("screen progress"); }
    void State(BattleStates state) {
        entries.push_back(state == BattleStates::Finished ? "state Finished" : "state Started");
    }
    void Dead(engine::Object*, const events::EventArgs*) { entries.push_back("unit dead"); }

    // Finish dereferences this, so it must be set before the log is subscribed. It stays null in
    // tests that never call Listen.
    PlayerStageNumber* stageNumber = nullptr;
    std::vector<std::string> entries;
};

// Adds unit lookup, killing and event logging to the harness. The log is a member whose address
// the handlers hold, so they must be removed before the fixture is destroyed.
class BattleControllerTest : public BattleHarness {
protected:
    UnitHealth& Health(engine::SceneObject& unit) { return *unit.GetComponent<UnitHealth>(); }
    UnitHealth& Soldier(const char* name) { return Health(StageObject((std::string("Units/") + name).c_str())); }
    // One blow for all the health that is left, passed as a whole number: a fraction would be cut
    // off and leave the unit with some health.
    void Kill(UnitHealth& health) { health.Subtract(nullptr, static_cast<int>(health.Current())); }
    // Spawns one player unit of the selected type, as a touch would.
    engine::SceneObject& PlayerUnit(engine::Vector3 at = {0, 0, -8}) {
        // Relies on the newest unit being last in the spawner's list. Each call also costs a
        // reinforcement, so tests that need an exact count set it after spawning.
        spawner().Spawn(at);
        return spawner().Units().back()->sceneObject();
    }
    void Listen() {
        // Comes before the subscriptions, since Finish reads it.
        log.stageNumber = &stageNumber();
        Asset<events::CustomEvent>("Events/BattleFinished")
            .Subscribe(events::CustomEvent::Handler::Of<&EventLog::Finish>(&log));
        Asset<events::FloatEvent>("Events/BattleProgress")
            .Subscribe(events::FloatEvent::Handler::Of<&EventLog::Progress>(&log));
        Asset<events::EmptyEvent>("Events/UnitDead").Subscribe(events::EmptyEvent::Handler::Of<&EventLog::Dead>(&log));
        battle().OnChangeState.Subscribe(decltype(battle().OnChangeState)::HandlerType::Of<&EventLog::State>(&log));
    }
    void TearDown() override {
        // Each handler is built again from the same method and the same log, and has to match the
        // one given to Subscribe. This also runs after tests that never called Listen, so removing
        // a handler that was not added must do no harm.
        Asset<events::CustomEvent>("Events/BattleFinished")
            .Unsubscribe(events::CustomEvent::Handler::Of<&EventLog::Finish>(&log));
        Asset<events::FloatEvent>("Events/BattleProgress")
            .Unsubscribe(events::FloatEvent::Handler::Of<&EventLog::Progress>(&log));
        Asset<events::EmptyEvent>("Events/UnitDead")
            .Unsubscribe(events::EmptyEvent::Handler::Of<&EventLog::Dead>(&log));
        battle().OnChangeState.Unsubscribe(decltype(battle().OnChangeState)::HandlerType::Of<&EventLog::State>(&log));
        // Comes last because the lines above still use the battle and the event assets.
        BattleHarness::TearDown();
    }

    EventLog log;
};

TEST_F(BattleControllerTest, PlayClonesTheStageSetsTheReinforcementsAndRefusesASecondStart) {
    StartBattle();
    ASSERT_TRUE(BattleController::IsStarted());
    StageComponent* stage = battle().Stage();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->name(), "Siege(Clone)");
    EXPECT_EQ(stage->transform().parent()->name(), "Battle");
    EXPECT_EQ(battle().State(), BattleStates::Started);
    EXPECT_EQ(reinforcements().Current(), 50) << "the swordsman's maximum count";
    // A number no start would set: if the refused second start touched the reinforcements, it
    // would show as 50 instead of 7.
    reinforcements().SetCurrent(7);

    try {
        BattleController::Play();
        FAIL() << "a second start";
    } catch (const engine::OperationCancelledError& e) {
        EXPECT_STREQ(e.what(), "Battle already started! Start battle operation canceled.");
    }
    // The same pointer means that the refused start did not replace the running battle's stage.
    EXPECT_EQ(battle().Stage(), stage);
    EXPECT_EQ(reinforcements().Current(), 7);
    engine.RunFrame();
    EXPECT_EQ(engine.world().FindAll<StageInfo>().size(), 1u) << "one clone";

    BattleController::Stop();
    EXPECT_EQ(battle().State(), BattleStates::Finished);
    try {
        BattleController::Stop();
        FAIL() << "a second stop";
    } catch (const engine::OperationCancelledError& e) {
        EXPECT_STREQ(e.what(), "Battle already stopped. Stop battle operation canceled.");
    }
    BattleController::ClearScene();
    // Clearing takes effect by the end of a frame, so one has to run before the world is searched.
    engine.RunFrame();
    EXPECT_TRUE(engine.world().FindAll<StageInfo>().empty());
}

TEST_F(BattleControllerTest, AnUnknownUnitEndsTheStartBeforeAnythingIsClonedOrAnnounced) {
    struct Started {
        void Heard(engine::Object*, const std::any&) { ++count; }
        int count = 0;
    } started;
    auto& channel = Asset<events::CustomEvent>("Events/BattleStarted");
    channel.Subscribe(events::CustomEvent::Handler::Of<&Started::Heard>(&started));
    // The catalogue has no such type, so Play fails when it needs the unit's data.
    Asset<PlayerSelectedUnit>("Entities/PlayerSelectedUnit").Change("DRAGON");

    EXPECT_THROW(BattleController::Play(), engine::NullReferenceError);
    // The flag is raised before the failure and is not taken back. That is why Stop is accepted
    // below, and why it is needed to leave no started battle behind.
    EXPECT_TRUE(BattleController::IsStarted()) << "the start had begun";
    EXPECT_EQ(started.count, 0);
    engine.RunFrame();
    EXPECT_TRUE(engine.world().FindAll<StageInfo>().empty());
    BattleController::Stop();
    // The counter is a local of this test, so its handler must go before the test returns.
    channel.Unsubscribe(events::CustomEvent::Handler::Of<&Started::Heard>(&started));
}

// A pick keeps the share of units left, not their number: 30 of 50 is 0.6, which is 15 of the
// veteran's 25. The fraction survives between picks: 49 of 50 becomes 24.5, which reads as 24, and
// going back gives 49 again. An unknown type leaves the count alone, and the next known pick is
// reckoned from the last known type.
TEST_F(BattleControllerTest, ThePickedUnitTypesCountIsTheReinforcementsAndTheShareLeftCarriesOver) {
    // The test content's swordsman and archer count 50 a battle, the veteran 25.
    const struct {
        const char* name;
        int left;  // reinforcements of the starting swordsmen before the picks, as spawns leave them
        std::vector<std::string> picks;
        int expected;
    } cases[] = {
        {.name = "the heavier type before the first swipe", .left = 50, .picks = {"VETERAN"}, .expected = 25},
        {.name = "and back", .left = 50, .picks = {"VETERAN", "SWORDSMAN"}, .expected = 50},
        {.name = "the share left", .left = 30, .picks = {"VETERAN"}, .expected = 15},
        {.name = "half a unit is kept for the way back", .left = 49, .picks = {"VETERAN", "SWORDSMAN"}, .expected = 49},
        {.name = "half a unit is no unit", .left = 49, .picks = {"VETERAN"}, .expected = 24},
        {.name = "a type of the same count", .left = 30, .picks = {"ARCHER", "SWORDSMAN"}, .expected = 30},
        {.name = "the same type again", .left = 30, .picks = {"SWORDSMAN"}, .expected = 30},
        {.name = "none left", .left = 0, .picks = {"VETERAN", "SWORDSMAN"}, .expected = 0},
        {.name = "a type the catalogue lacks", .left = 30, .picks = {"DRAGON"}, .expected = 30},
        {.name = "back from a type the catalogue lacks", .left = 30, .picks = {"DRAGON", "VETERAN"}, .expected = 15},
    };
    auto& selected = Asset<PlayerSelectedUnit>("Entities/PlayerSelectedUnit");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartBattle();
        // Set after the start, because starting fills the count to the unit type's maximum.
        reinforcements().SetCurrent(c.left);
        for (const std::string& pick : c.picks)
            selected.Change(pick);
        EXPECT_EQ(reinforcements().Current(), c.expected);
        StopAndClear();
        // Resetting picks the starting type again. In a running battle that would turn the first
        // case's 25 back into 50, so an unchanged count shows that the pick was not heard.
        selected.Reset();
        EXPECT_EQ(reinforcements().Current(), c.expected) << "a stopped battle hears no pick";
    }
}

TEST_F(BattleControllerTest, ASpawnOfThePickedTypeCostsOneOfItsCount) {
    auto& selected = Asset<PlayerSelectedUnit>("Entities/PlayerSelectedUnit");
    StartBattle();
    ASSERT_EQ(reinforcements().Current(), 50);
    selected.Change("VETERAN");
    ASSERT_EQ(reinforcements().Current(), 25);
    PlayerUnit();
    EXPECT_EQ(reinforcements().Current(), 24);
    EXPECT_EQ(spawner().Units().back()->sceneObject().GetComponent<UnitInfo>()->NameKey(), "VETERAN");
    // Back to the swordsman: 24 of 25 is a share of 0.96, and 0.96 of 50 is 48. The one veteran
    // spent weighs as much as two swordsmen.
    selected.Reset();
    EXPECT_EQ(reinforcements().Current(), 48);
    StopAndClear();
}

TEST_F(BattleControllerTest, TheLastPlayerUnitsDeathIsADefeatOnlyWithoutReinforcements) {
    StartBattle();
    engine::SceneObject& first = PlayerUnit();
    // Set after the spawn, which itself took one reinforcement.
    reinforcements().SetCurrent(1);
    Listen();
    Kill(Health(first));
    EXPECT_EQ(log.entries, std::vector<std::string>{"unit dead"}) << "one reinforcement left";
    EXPECT_TRUE(BattleController::IsStarted());

    // This spawn uses up the one reinforcement, so the unit's death leaves the player with nothing
    // to send.
    engine::SceneObject& last = PlayerUnit();
    ASSERT_EQ(reinforcements().Current(), 0);
    log.entries.clear();
    Kill(Health(last));
    // The controller hears the death before this log does: the whole defeat happens inside its handler.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"state Finished", "finish Defeat stopped stage 1", "unit dead"}))
        << "stopped before the defeat is announced";
    EXPECT_FALSE(BattleController::IsStarted());
    EXPECT_EQ(results, std::vector<BattleResults>{BattleResults::Defeat});
    StopAndClear();
}

TEST_F(BattleControllerTest, OwnersDecideWhoMovesTheProgressTheDefeatAndTheReserve) {
    StartBattle();
    engine::SceneObject& unit = PlayerUnit();
    // With no reserve, a defeat is possible from here on, so an enemy death mistaken for the
    // player's would show in the log.
    reinforcements().SetCurrent(0);
    Listen();

    Kill(Soldier("GateGuard"));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"screen progress", "unit dead"}))
        << "an enemy's death is no defeat";
    log.entries.clear();
    // The blow is too small to kill, so neither a death nor a progress change may be logged.
    Health(unit).Subtract(nullptr, 10);
    EXPECT_TRUE(log.entries.empty()) << "a player unit's health never moves the progress";

    auto& castle = Asset<events::EmptyEvent>("Events/UnitEnteredCastle");
    // The sender tells the controller who entered: it is read as a BattleObject, and its owner
    // decides whether the reserve grows.
    castle.Invoke(unit.GetComponent<BattleObject>());
    EXPECT_EQ(reinforcements().Current(), 1) << "the unit returns to the reserve";
    castle.Invoke(StageObject("Units/YardGuard").GetComponent<BattleObject>());
    EXPECT_EQ(reinforcements().Current(), 1) << "an enemy sender returns nothing";
    // A sender of another component type throws before the count changes, even though it sits on a
    // player unit.
    EXPECT_THROW(castle.Invoke(&Health(unit)), engine::InvalidCastError);
    EXPECT_EQ(reinforcements().Current(), 1);
    // Raised by hand with no sender and no value, which shows that the cost depends on neither.
    Asset<events::CustomEvent>("Events/UnitSpawned").Invoke(nullptr, std::any());
    EXPECT_EQ(reinforcements().Current(), 0) << "every spawn costs one";

    BattleController::Stop();
    castle.Invoke(unit.GetComponent<BattleObject>());
    EXPECT_EQ(reinforcements().Current(), 0) << "a stopped battle hears no castle entries";
    StopAndClear();
}

// The player units controller's word that none of the player's units has a target left ends the battle as the last
// death does, living units or not, once no reinforcement is left to send; a stopped battle hears it no more.
TEST_F(BattleControllerTest, NoTargetLeftIsADefeatOnlyWithoutReinforcements) {
    StartBattle();
    // This unit stays alive to the end, so the defeat below cannot come from a death.
    PlayerUnit();
    reinforcements().SetCurrent(1);
    Listen();
    auto& noTargetLeft = Asset<events::EmptyEvent>("Events/NoTargetLeft");
    noTargetLeft.Invoke(nullptr);
    EXPECT_TRUE(log.entries.empty()) << "one reinforcement left, which may find what the others cannot";
    EXPECT_TRUE(BattleController::IsStarted());

    reinforcements().SetCurrent(0);
    noTargetLeft.Invoke(nullptr);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"state Finished", "finish Defeat stopped stage 1"}))
        << "stopped before the defeat is announced";
    // Raised once more after the defeat: the single entry in the results shows that the battle is
    // not lost twice.
    noTargetLeft.Invoke(nullptr);
    EXPECT_EQ(results, std::vector<BattleResults>{BattleResults::Defeat});
    StopAndClear();
}

TEST_F(BattleControllerTest, VictoryAnnouncesThenAdvancesTheStageThenFinishesTheBattle) {
    StartBattle();
    Listen();
    // The order is free, but the yard guard must be left standing, since the last of the five
    // deaths completes the progress.
    for (const char* soldier : {"WallGuard", "GateGuard", "WallArcherLeft", "WallArcherRight"})
        Kill(Soldier(soldier));
    log.entries.clear();
    Kill(Soldier("YardGuard"));
    // The entries show nested events. The last blow raises the progress, and the controller
    // announces the victory from inside that event, before this log hears it. The battle then
    // changes state, and the death is announced last.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"finish Victory started stage 1", "screen progress",
                                                     "state Finished", "unit dead"}));
    // The announcement still said stage 1, so the number moved on only after it.
    EXPECT_EQ(stageNumber().Current(), 2);
    EXPECT_TRUE(BattleController::IsStarted()) << "victory leaves stopping to the battle flow";
    EXPECT_EQ(results, std::vector<BattleResults>{BattleResults::Victory});

    try {
        // The guard has no health left, yet a further blow would report a full progress again, and
        // the controller refuses that by throwing through Subtract to the caller.
        Soldier("YardGuard").Subtract(nullptr, 1);
        FAIL() << "a second progress of 1";
    } catch (const engine::OperationCancelledError& e) {
        EXPECT_STREQ(e.what(), "King is dead, but you still trying to change it's health or change battle progress.");
    }
    EXPECT_EQ(results.size(), 1u) << "no second finish";
    // Nothing to send and no target left would lose a running battle. IsStarted is still true
    // after a victory, so the finished state has to prevent a second result.
    reinforcements().SetCurrent(0);
    Asset<events::EmptyEvent>("Events/NoTargetLeft").Invoke(nullptr);
    EXPECT_EQ(results, std::vector<BattleResults>{BattleResults::Victory}) << "a battle won is not lost after all";
    StopAndClear();
}

// The figures the result form shows: the game time from the start to the finish, every unit spawned until then, and
// the army left at the finish, the living units and the reinforcements. Each case spawns three units, half a second
// apart, and loses the first.
TEST_F(BattleControllerTest, TheFiguresCountTheTimeTheSpawnsAndTheArmyLeftAtTheFinish) {
    struct Case {
        const char* name;
        // A std::function, because the finishing steps capture the fixture. The spawned units are
        // passed in, since they do not exist yet when the table is built.
        std::function<void(std::vector<engine::SceneObject*>&)> finish;
        int unitsLeft;
    };
    const Case cases[] = {
        {.name = "a victory with two units alive and 47 to send",
         .finish =
             [this](std::vector<engine::SceneObject*>&) {
                 for (const char* soldier :
                      {"WallGuard", "GateGuard", "WallArcherLeft", "WallArcherRight", "YardGuard"})
                     Kill(Soldier(soldier));
             },
         .unitsLeft = 2 + 47},
        {.name = "a defeat, the last two units falling with none to send",
         .finish =
             [this](std::vector<engine::SceneObject*>& units) {
                 // The reserve is emptied first, so that the second of the two deaths is the
                 // defeat.
                 reinforcements().SetCurrent(0);
                 Kill(Health(*units[1]));
                 Kill(Health(*units[2]));
             },
         .unitsLeft = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartBattle();
        EXPECT_EQ(battle().Figures(), BattleFigures{}) << "a new battle counts from nothing";
        // Read right after the start with no frame in between, so it is the moment the battle
        // counts from.
        const double startedAt = engine.time();
        std::vector<engine::SceneObject*> units;
        for (int i = 0; i < 3; ++i) {
            units.push_back(&PlayerUnit());
            // Half a second at 50 frames a second, so three spawns make 75 frames, or 1.5 seconds.
            RunFrames(25);
        }
        Kill(Health(*units[0]));
        // Finishing runs no frames, so the clock reads the same before it as at the finish itself.
        const double finishedAt = engine.time();
        c.finish(units);
        ASSERT_EQ(results.size(), 1u);
        const BattleFigures figures = battle().Figures();
        EXPECT_DOUBLE_EQ(figures.seconds, finishedAt - startedAt);
        EXPECT_NEAR(figures.seconds, 1.5, 1e-6) << "75 frames of 50 a second";
        EXPECT_EQ(figures.unitsSent, 3);
        EXPECT_EQ(figures.unitsLeft, c.unitsLeft);
        // Only a victory leaves the battle started. One more unit and five frames would make 4
        // units sent and 1.6 seconds if the figures were still counting.
        if (BattleController::IsStarted()) {
            PlayerUnit();
            RunFrames(5);
            EXPECT_EQ(battle().Figures(), figures) << "what the battle does after its finish is not counted";
        }
        StopAndClear();
        // The results pile up over the battles of one test, and each case expects exactly one.
        results.clear();
    }
}

// Starts every test in a running battle on the second stage, already listening. The counted health
// is 300 + 100 = 400, which every expected progress is divided by.
class BattleProgressTest : public BattleControllerTest {
protected:
    void SetUp() override {
        BattleControllerTest::SetUp();
        // Chosen before the start, which clones the stage.
        OnStage(2);  // the outpost: a captain of 300 and a sentry of 100 count, a recruit of 50 does not
        StartBattle();
        Listen();
    }
};

// Progress is the share of counted health lost: 100 of 400 is 0.25, whichever soldier loses it.
TEST_F(BattleProgressTest, OnlyCountedSoldiersMoveTheProgress) {
    struct Case {
        const char* soldier;
        int damage;
        float progress;
    };
    const Case cases[] = {
        {.soldier = "Recruit", .damage = 20, .progress = 0.0f},
        {.soldier = "Sentry", .damage = 100, .progress = 0.25f},
        {.soldier = "Captain", .damage = 100, .progress = 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soldier);
        Soldier(c.soldier).Subtract(nullptr, c.damage);
        // The uncounted recruit raises the event too, exactly once, and only its value stays at 0.
        EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "screen progress"), 1);
        EXPECT_FLOAT_EQ(battle().Progress(), c.progress);
        EXPECT_EQ(battle().State(), BattleStates::Started);
        // Puts the health back so that the next case starts from a progress of 0: without it the
        // captain's case would read 0.5 after the sentry's. The log is cleared afterwards, so the
        // restoring does not count as a blow.
        Soldier(c.soldier).Restore(nullptr);
        log.entries.clear();
    }
}

// Many small blows must leave the progress exactly where the health left says, and reach 1 only with the last one.
TEST_F(BattleProgressTest, EveryBlowGivesTheExactProgressOfTheHealthLeft) {
    UnitHealth& sentry = Soldier("Sentry");
    UnitHealth& captain = Soldier("Captain");
    int left = 400;
    for (UnitHealth* soldier : {&sentry, &captain}) {
        while (static_cast<int>(soldier->Current()) > 0) {
            // Seven divides neither health evenly, so the last blow is smaller: 2 of the sentry's
            // 100 and 6 of the captain's 300.
            const int blow = std::min(7, static_cast<int>(soldier->Current()));
            soldier->Subtract(nullptr, blow);
            left -= blow;
            // The expectation takes the same rounded steps as the battle, first the share left and
            // then 1 minus it, so the match can be exact. With 393 left the share is 0.9825 and
            // the progress 0.0175.
            const TorvaneInt::SmartVariables::efloat share = TorvaneInt::SmartVariables::efloat(left) / 400.0f;
            ASSERT_EQ(battle().Progress(),
                      static_cast<float>(TorvaneInt::SmartVariables::efloat(1.0f) - static_cast<float>(share)))
                << left << " health left";
            // The battle may finish only on the very last blow. If rounding brought the progress
            // to 1 early, this would fail with health still left.
            ASSERT_EQ(battle().State(), left > 0 ? BattleStates::Started : BattleStates::Finished) << left;
        }
    }
    EXPECT_EQ(left, 0);
    EXPECT_EQ(results, std::vector<BattleResults>{BattleResults::Victory});
}

// Past 10^7 the running sum keeps 7 significant digits after each soldier, in stage order (the captain first):
// 20000304 is kept as 20000300, and adding the sentry's 4 keeps 20000300 again, where one rounding of the whole sum
// would give 20000310.
TEST_F(BattleProgressTest, AHugeHealthIsSummedAsTheScrambledSumKeepsIt) {
    Soldier("Sentry").Subtract(nullptr, 96);
    Soldier("Captain").Add(nullptr, 20'000'004);
    // Adding health is not capped at the captain's 300, so the progress falls below 0: 20000300 /
    // 400 is 50000.75, which gives -49999.75.
    EXPECT_EQ(battle().Progress(), 1.0f - 20'000'300.0f / 400.0f);
}

TEST_F(BattleProgressTest, VictoryOnTheLastStageKeepsTheStageNumber) {
    Kill(Soldier("Sentry"));
    EXPECT_FLOAT_EQ(battle().Progress(), 0.25f);
    Kill(Soldier("Captain"));
    EXPECT_FLOAT_EQ(battle().Progress(), 1.0f);
    EXPECT_EQ(battle().State(), BattleStates::Finished);
    EXPECT_EQ(results, std::vector<BattleResults>{BattleResults::Victory});
    // The second stage is the last, so there is nothing to advance to, whereas a victory on the
    // first stage moves the number from 1 to 2.
    EXPECT_EQ(stageNumber().Current(), 2);

    StopAndClear();
}

// NaN compares false with every number, so how the threshold is written decides whether it counts
// as reached, and this test fixes the answer as reached.
TEST_F(BattleProgressTest, AProgressThatIsNotANumberCountsAsReached) {
    struct Case {
        float progress;
        bool victory;
    };
    const Case cases[] = {
        {.progress = 0.999f, .victory = false},
        {.progress = std::numeric_limits<float>::quiet_NaN(), .victory = true},
    };
    auto& progress = Asset<events::FloatEvent>("Events/BattleProgress");
    // Both cases share one battle and its results, so the one that must not finish it has to come
    // first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        // Raising the event directly bypasses the health, which could hardly produce these values.
        progress.Invoke(&battle(), c.progress);
        EXPECT_EQ(results.size(), c.victory ? 1u : 0u);
    }
}

TEST_F(BattleProgressTest, AClearedBattleHearsNoMoreHealth) {
    Soldier("Sentry").Subtract(nullptr, 50);
    const float before = battle().Progress();
    // Fetched while the stage is still in place, since the lookup goes through the battle's stage.
    UnitHealth& captain = Soldier("Captain");
    BattleController::Stop();
    BattleController::ClearScene();
    // The stage object goes at the end of the frame; until then its soldiers still raise health changes.
    captain.Subtract(nullptr, 100);
    // The progress stays at 50 of 400, or 0.125: the captain's loss of 100 would have raised it to
    // 0.375.
    EXPECT_FLOAT_EQ(battle().Progress(), before);
    engine.RunFrame();
    EXPECT_EQ(battle().Stage(), nullptr) << "the clone is gone";
}

}  // namespace
}  // namespace Project_Karvold::testing
