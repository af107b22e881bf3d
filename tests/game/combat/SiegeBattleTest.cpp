#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/EnemiesGroup.h"
#include "game/combat/EnemyUnitsController.h"
#include "game/combat/PlayerUnitsController.h"
#include "game/combat/PlayerUnitsGroup.h"
#include "game/combat/UnitProjectilesController.h"
#include "game/combat/UnitShoot.h"
#include "game/data/BattleObject.h"
#include "game/data/PlayerSelectedUnit.h"
#include "game/enemies/CastleDurability.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitStateMachine.h"
#include "tests/support/BattleHarness.h"

namespace Project_Karvold::testing {
namespace {

namespace events = TorvaneInt::EventSystem;

// One touch of a plan: the unit type selected for it, where its units land, how long the player waits after it.
struct Wave {
    const char* unit;
    std::vector<engine::Vector3> points;
    // An upper bound, as the wait ends early when the battle finishes.
    double waitSeconds;
};

// A swipe's row of units 0.4 apart.
std::vector<engine::Vector3> Row(float x, float z, int count) {
    // Row(-1.2f, 0, 4) gives x = -1.2, -0.8, -0.4 and 0, all at z = 0.
    std::vector<engine::Vector3> points;
    for (int i = 0; i < count; ++i)
        points.push_back({x + 0.4f * static_cast<float>(i), 0, z});
    return points;
}

bool Fallen(BattleObject* object) {
    if (!object || !object->sceneObject().IsActiveInTree())
        return true;
    if (auto* health = object->GetComponent<UnitHealth>())
        return static_cast<int>(health->Current()) <= 0;
    if (auto* durability = object->GetComponent<CastleDurability>())
        return static_cast<int>(durability->Durability()) <= 0;
    return false;
}

// What a whole battle showed, frame by frame.
struct SiegeRecord {
    std::vector<std::uint64_t> frames;  // a hash of every unit's place, health and state, and the gate, each frame
    std::vector<BattleResults> results;
    std::vector<std::string> finishOrder;
    int stageBefore = 0;
    int stageAfter = 0;
    // Stays -1 if the gate never falls, which the defeat test relies on.
    int gateFellAtFrame = -1;
    std::map<std::string, bool> cameDown;  // the wall's soldiers seen on the ground once the gate fell
    bool wallGuardWalkedOnTheGround = false;
    int playerRetargets = 0;
    int enemyRetargets = 0;
    std::size_t mostArrowsInFlight = 0;
    int enemyArrowHits = 0;
    int playerArrowHits = 0;
    int playerUnits = 0;
    double seconds = 0;
};

// Watches the battle each frame from a scene object, as a camera would.
class Watcher : public engine::Component {
    using Targets = std::map<const void*, engine::Ref<BattleObject>>;

public:
    Watcher() { TakePart(engine::phases::kFrame); }
    void OnFrame(const engine::Frame& /*frame*/) override {
        ++frame;
        std::uint64_t hash = 1469598103934665603ull;
        auto mix = [&hash](const void* data, std::size_t size) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            for (std::size_t i = 0; i < size; ++i)
                hash = (hash ^ bytes[i]) * 1099511628211ull;
        };
        for (UnitStateMachine* unit : sceneObject().world()->FindAll<UnitStateMachine>()) {
            const engine::Vector3 at = unit->transform().position();
            const float place[3] = {at.x, at.y, at.z};
            const int health = unit->GetComponent<UnitHealth>()->Current();
            const auto state = unit->Current();
            mix(unit->name().data(), unit->name().size());
            mix(place, sizeof place);
            mix(&health, sizeof health);
            mix(&state, sizeof state);
        }
        const int gateLeft = gate->Durability();
        mix(&gateLeft, sizeof gateLeft);
        record->frames.push_back(hash);
        if (gateLeft <= 0 && record->gateFellAtFrame < 0)
            record->gateFellAtFrame = frame;
        for (auto& [name, seen] : record->cameDown) {
            const UnitStateMachine& soldier = *wall.at(name);
            const bool down = record->gateFellAtFrame >= 0 && soldier.transform().position().y < 0.1f;
            seen = seen || down;
            if (name == "WallGuard" && down && soldier.Current() == UnitStates::Walk)
                record->wallGuardWalkedOnTheGround = true;
        }
        CountRetargets();
        record->mostArrowsInFlight = std::max(record->mostArrowsInFlight, projectiles->ActiveCount());
    }

    // A group that had a target last frame, saw it fall and holds another one now.
    static void Retargeted(Targets& last, Targets& now, const void* group, BattleObject* target, int& count) {
        // Three things must hold: a target last frame, a different one now, and the old one
        // fallen. Swapping a living target for another is not counted. The group pointer serves
        // only as a key here and is not dereferenced.
        if (auto before = last.find(group);
            before != last.end() && target && before->second.Get() != target && Fallen(before->second.Get()))
            ++count;
        // Groups without a target are not stored, so only direct changes count. If A falls, the
        // next frame has no target and the one after has B, nothing is added.
        if (target)
            now[group] = target;
    }
    void CountRetargets() {
        // The map is built anew each frame and then replaces the old one, so a group that is gone
        // leaves no entry behind.
        Targets player;
        for (const auto& group : players->Groups())
            Retargeted(playerTargets, player, group.get(), group->Target(), record->playerRetargets);
        playerTargets = std::move(player);
        Targets enemy;
        // An enemy group's target is turned into its BattleObject first, so both sides can share
        // the same comparison.
        for (EnemiesGroup* group : enemies->Groups())
            Retargeted(enemyTargets, enemy, group,
                       group->Target() ? group->Target()->GetComponent<BattleObject>() : nullptr,
                       record->enemyRetargets);
        enemyTargets = std::move(enemy);
    }

    // Play fills these pointers right after adding the component. Update uses them unchecked, so
    // each must be set before the first frame it runs.
    SiegeRecord* record = nullptr;
    CastleDurability* gate = nullptr;
    std::map<std::string, UnitStateMachine*> wall;
    PlayerUnitsController* players = nullptr;
    EnemyUnitsController* enemies = nullptr;
    UnitProjectilesController* projectiles = nullptr;

private:
    int frame = 0;
    Targets playerTargets;
    Targets enemyTargets;
};

// The order of a battle's end, each step with whether the battle still runs and how many player units still live.
struct FinishLog {
    // Deaths in a row make one entry, so the log shows order and not number. Two deaths with
    // nothing between them give a single "unit dead", but a death after a finish entry gives a new
    // one.
    void Dead(engine::Object*, const events::EventArgs*) {
        if (entries.empty() || entries.back() != "unit dead")
            entries.emplace_back("unit dead");
    }
    void State(BattleStates state) {
        entries.push_back(std::string(state == BattleStates::Finished ? "state Finished" : "state Started") + Now());
    }
    void Finish(engine::Object*, const std::any& result) {
        const bool victory = std::any_cast<BattleResults>(result) == BattleResults::Victory;
        entries.push_back(std::string(victory ? "Victory" : "Defeat") + Now());
    }
    // Taken at the moment of the event, so an entry shows whether the battle had already stopped
    // when that event was heard.
    std::string Now() const {
        int living = 0;
        for (UnitStateMachine* unit : spawner->Units())
            living += static_cast<int>(unit->GetComponent<UnitHealth>()->Current()) > 0 ? 1 : 0;
        return std::string(BattleController::IsStarted() ? ", started" : ", stopped") + ", " + std::to_string(living) +
               " living";
    }

    Spawner* spawner = nullptr;
    std::vector<std::string> entries;
};

// One whole battle in a game of its own, so that a second run starts from the same stored stage.
class SiegeRun : public BattleHarness {
public:
    // GoogleTest leaves TestBody pure virtual. The empty override lets the harness be created as a
    // plain object inside another test, and Begin and End stand in for the calls the framework
    // would make.
    void TestBody() override {}
    void Begin() { SetUp(); }
    void End() { TearDown(); }

    // Plays the waves with `reserve` reinforcements left after the start, then waits for the battle's finish.
    SiegeRecord Play(const std::vector<Wave>& waves, int reserve) {
        SiegeRecord record;
        record.stageBefore = stageNumber().Current();
        for (const char* name : {"WallGuard", "WallArcherLeft", "WallArcherRight"})
            record.cameDown[name] = false;
        EXPECT_EQ(StartBattle(), 3) << "the three unit controllers of the game scene";
        reinforcements().SetCurrent(reserve);

        auto& watcher = engine.world().CreateSceneObject("Watcher").AddComponent<Watcher>();
        watcher.record = &record;
        watcher.gate = StageObject("Castle/Gate").GetComponent<CastleDurability>();
        for (const auto& [name, seen] : record.cameDown)
            watcher.wall[name] = StageObject((std::string("Units/") + name).c_str()).GetComponent<UnitStateMachine>();
        watcher.players = engine::FindFirst<PlayerUnitsController>();
        watcher.enemies = engine::FindFirst<EnemyUnitsController>();
        watcher.projectiles = engine::FindFirst<UnitProjectilesController>();
        for (const char* name : {"WallArcherLeft", "WallArcherRight"})
            Hits(*StageObject((std::string("Units/") + name).c_str()).GetComponent<UnitShoot>(), record.enemyArrowHits);

        FinishLog log;
        log.spawner = &spawner();
        Asset<events::EmptyEvent>("Events/UnitDead").Subscribe(events::EmptyEvent::Handler::Of<&FinishLog::Dead>(&log));
        battle().OnChangeState.Subscribe(decltype(battle().OnChangeState)::HandlerType::Of<&FinishLog::State>(&log));
        Asset<events::CustomEvent>("Events/BattleFinished")
            .Subscribe(events::CustomEvent::Handler::Of<&FinishLog::Finish>(&log));

        const std::int64_t start = engine.frameCount();
        for (const Wave& wave : waves) {
            Asset<PlayerSelectedUnit>("Entities/PlayerSelectedUnit").Change(wave.unit);
            const std::size_t before = spawner().Units().size();
            Touch(wave.points);
            for (std::size_t i = before; i < spawner().Units().size(); ++i)
                if (auto* shoot = spawner().Units()[i]->GetComponent<UnitShoot>())
                    Hits(*shoot, record.playerArrowHits);
            if (!results.empty() || RunUntilFinished(wave.waitSeconds))
                break;
        }
        if (results.empty())
            RunUntilFinished(120);
        record.seconds = static_cast<double>(engine.frameCount() - start) * engine.VirtualFrameTime();
        record.playerUnits = static_cast<int>(spawner().Units().size());
        record.results = results;
        record.finishOrder = log.entries;
        record.stageAfter = stageNumber().Current();

        Asset<events::EmptyEvent>("Events/UnitDead")
            .Unsubscribe(events::EmptyEvent::Handler::Of<&FinishLog::Dead>(&log));
        battle().OnChangeState.Unsubscribe(decltype(battle().OnChangeState)::HandlerType::Of<&FinishLog::State>(&log));
        Asset<events::CustomEvent>("Events/BattleFinished")
            .Unsubscribe(events::CustomEvent::Handler::Of<&FinishLog::Finish>(&log));
        watcher.sceneObject().SetActive(false);
        StopAndClear();
        return record;
    }

private:
    struct Counter {
        void Hit(engine::Object*, const events::EventArgs*) { ++*count; }
        int* count;
    };
    void Hits(UnitShoot& archer, int& count) {
        // Allocated one by one because the handler keeps the counter's address, which must not
        // move when the vector grows.
        counters.push_back(std::make_unique<Counter>(Counter{&count}));
        archer.OnDealDamage.Subscribe(
            decltype(UnitShoot::OnDealDamage)::HandlerType::Of<&Counter::Hit>(counters.back().get()));
    }
    std::vector<std::unique_ptr<Counter>> counters;
};

// Each call sets up and tears down a complete game, so nothing gained in one run, such as a stage
// number, carries over through the harness to the next.
SiegeRecord PlayInANewGame(const std::vector<Wave>& waves, int reserve) {
    SiegeRun run;
    run.Begin();
    SiegeRecord record = run.Play(waves, reserve);
    run.End();
    return record;
}

// The gate takes three spent swordsmen; the first touch also has the gate's guard to cut down. Single swordsmen
// follow one at a time, and archers join after the first of them, while soldiers are
// still left to shoot.
std::vector<Wave> Assault() {
    std::vector<Wave> waves = {{"SWORDSMAN", Row(-1.2f, 0, 4), 5}};
    for (int i = 0; i < 8; ++i) {
        if (i == 1)
            waves.push_back({"ARCHER", Row(-0.6f, -2, 3), 1});
        waves.push_back({"SWORDSMAN", {{-0.5f + 0.3f * static_cast<float>(i % 4), 0, -1}}, 2.5});
    }
    return waves;
}

TEST(SiegeBattleTest, SwordsmenBreakTheGateTheWallComesDownArchersShootAndTheCastleFalls) {
    const SiegeRecord first = PlayInANewGame(Assault(), 30);
    EXPECT_GE(first.gateFellAtFrame, 0) << "the gate's durability reaches 0";
    for (const auto& [name, seen] : first.cameDown)
        EXPECT_TRUE(seen) << name << " comes down from the wall";
    EXPECT_TRUE(first.wallGuardWalkedOnTheGround);
    EXPECT_GE(first.playerRetargets, 1);
    EXPECT_GE(first.enemyRetargets, 1);
    EXPECT_GE(first.mostArrowsInFlight, 1u);
    EXPECT_GE(first.enemyArrowHits, 1) << "the wall's archers hit";
    EXPECT_GE(first.playerArrowHits, 1) << "the player's archers hit";
    EXPECT_EQ(first.results, std::vector<BattleResults>{BattleResults::Victory});
    EXPECT_EQ(first.stageAfter, first.stageBefore + 1);
    // The planned waits come to at most 5 + 8 * 2.5 + 1 = 26 seconds, which leaves some time after
    // the last wave within this limit.
    EXPECT_LT(first.seconds, 40) << "the castle falls well before the reserve runs out";

    const SiegeRecord second = PlayInANewGame(Assault(), 30);
    // With unequal lengths the test stops here, which tells a battle of another duration from one
    // that differs within its frames.
    ASSERT_EQ(second.frames.size(), first.frames.size());
    EXPECT_TRUE(second.frames == first.frames) << "the same battle frame for frame";
    EXPECT_EQ(second.results, first.results);
}

TEST(SiegeBattleTest, TooFewReinforcementsStopTheBattleAtTheLastDeathThenAnnounceTheDefeat) {
    const std::vector<Wave> handful = {{"ARCHER", Row(-0.2f, 0, 2), 1}};
    const SiegeRecord first = PlayInANewGame(handful, 2);
    // Two archers play against a reserve of 2. The first death logs "unit dead"; at the second the
    // controller's handler runs first and adds the state and the defeat, both with 0 living, and
    // only then does the log hear that death and add its last entry.
    EXPECT_EQ(first.results, std::vector<BattleResults>{BattleResults::Defeat});
    // The last death comes first: this log hears each death after the battle controller, which stops the battle and
    // announces the defeat inside its handler.
    EXPECT_EQ(first.finishOrder, (std::vector<std::string>{"unit dead", "state Finished, stopped, 0 living",
                                                           "Defeat, stopped, 0 living", "unit dead"}));
    EXPECT_EQ(first.stageAfter, first.stageBefore);
    EXPECT_LT(first.gateFellAtFrame, 0);

    const SiegeRecord second = PlayInANewGame(handful, 2);
    ASSERT_EQ(second.frames.size(), first.frames.size());
    EXPECT_TRUE(second.frames == first.frames) << "the same battle frame for frame";
    EXPECT_EQ(second.finishOrder, first.finishOrder);
}

class SiegeStrandTest : public BattleHarness {};

// Swordsmen laid down in the walled yard once its guard is down: the gate shuts them in with nothing of the castle in
// reach, and the wall's archers do not see them. Without reinforcements the battle is lost a few seconds on, where it
// would otherwise stand for ever with its units alive.
TEST_F(SiegeStrandTest, UnitsShutInWithNothingToReachAndNoReinforcementsLoseTheBattle) {
    StartBattle();
    reinforcements().SetCurrent(3);
    UnitHealth& yardGuard = *StageObject("Units/YardGuard").GetComponent<UnitHealth>();
    yardGuard.Subtract(nullptr, static_cast<int>(yardGuard.Current()));
    Touch({{-3, 0, 16}, {-2.6f, 0, 16}, {-2.2f, 0, 16}});
    ASSERT_EQ(reinforcements().Current(), 0);
    ASSERT_EQ(spawner().Units().size(), 3u);
    for (UnitStateMachine* unit : spawner().Units())
        EXPECT_EQ(unit->Current(), UnitStates::Idle) << "nothing to send them at";

    const double seconds = PlayerUnitsController::NO_TARGET_SECONDS + 2 * PlayerUnitsController::TARGET_SEARCH_INTERVAL;
    ASSERT_TRUE(RunUntilFinished(seconds));
    EXPECT_EQ(results, std::vector<BattleResults>{BattleResults::Defeat});
    EXPECT_FALSE(BattleController::IsStarted());
    for (UnitStateMachine* unit : spawner().Units())
        EXPECT_GT(static_cast<int>(unit->GetComponent<UnitHealth>()->Current()), 0) << "lost with its units alive";
    StopAndClear();
}

}  // namespace
}  // namespace Project_Karvold::testing
