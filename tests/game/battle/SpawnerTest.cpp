#include <gtest/gtest.h>

#include <vector>

#include "game/data/PlayerSelectedUnit.h"
#include "game/data/UnitInfo.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Errors.h"
#include "tests/support/BattleHarness.h"

namespace Project_Karvold::testing {
namespace {

namespace events = TorvaneInt::EventSystem;

struct Spawned {
    void Heard(engine::Object* sender, const std::any& unit) {
        senders.push_back(sender);
        // The cast needs exactly a UnitInfo pointer. A payload of another type throws
        // std::bad_any_cast, so the announced type is checked as well.
        units.push_back(std::any_cast<UnitInfo*>(unit));
    }
    std::vector<engine::Object*> senders;
    std::vector<UnitInfo*> units;
};

class SpawnerTest : public BattleHarness {
protected:
    void SetUp() override {
        BattleHarness::SetUp();
        StartBattle();
        channel().Subscribe(events::CustomEvent::Handler::Of<&Spawned::Heard>(&spawned));
    }
    void TearDown() override {
        channel().Unsubscribe(events::CustomEvent::Handler::Of<&Spawned::Heard>(&spawned));
        BattleHarness::TearDown();
    }
    events::CustomEvent& channel() { return Asset<events::CustomEvent>("Events/UnitSpawned"); }

    Spawned spawned;
};

TEST_F(SpawnerTest, ConstructWithoutAPoolIsAnArgumentNullError) {
    try {
        spawner().Construct(nullptr);
        FAIL() << "no pool";
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "unitPool");
    }
}

TEST_F(SpawnerTest, ATouchPlacesRestoredUnitsAndAnnouncesEach) {
    Touch({{-2, 0, -8}, {2, 0, -8}});
    ASSERT_EQ(spawned.units.size(), 2u);
    EXPECT_EQ(spawned.senders[0], &spawner());
    // The battle starts with 50, and two points leave 48.
    EXPECT_EQ(reinforcements().Current(), 48) << "one reinforcement a unit";
    // A copy, so the pointers stay at hand while the spawner's own list changes further down.
    const std::vector<UnitStateMachine*> units = spawner().Units();
    ASSERT_EQ(units.size(), 2u);
    for (std::size_t i = 0; i < units.size(); ++i) {
        // The announced component and the tracked one sit on the same object, and the
        // announcements follow the order of spawning.
        EXPECT_EQ(units[i]->GetComponent<UnitInfo>(), spawned.units[i]);
        EXPECT_EQ(spawned.units[i]->name(), "Swordsman(Clone)");
        EXPECT_EQ(units[i]->transform().parent(), &pool().transform());
        EXPECT_EQ(static_cast<int>(units[i]->GetComponent<UnitHealth>()->Current()), 100);
    }
    const engine::Vector3 at = units[1]->transform().position();
    EXPECT_NEAR(at.x, 2, 0.05f);
    EXPECT_NEAR(at.z, -8, 0.05f);

    // A unit that comes back from the pool comes back at full health, wherever it fell.
    UnitStateMachine& first = *units[0];
    // Leaves 40 of 100 health, so the 100 found after the respawn can only come from a restore.
    first.GetComponent<UnitHealth>()->Subtract(nullptr, 60);
    // Hiding sends the unit back to the pool, and the next spawn of the same kind picks it up
    // again, as the address check shows.
    first.Set(UnitStates::Hide);
    spawner().Spawn({0, 0, -6});
    EXPECT_EQ(spawner().Units().back(), &first);
    EXPECT_EQ(static_cast<int>(first.GetComponent<UnitHealth>()->Current()), 100);
    StopAndClear();
}

TEST_F(SpawnerTest, HidingOrDisappearingReturnsTheUnitToThePool) {
    struct Case {
        UnitStates state;
        bool returned;
    };
    const Case cases[] = {
        {.state = UnitStates::Dead, .returned = false},
        {.state = UnitStates::Fight, .returned = false},
        {.state = UnitStates::Hide, .returned = true},
        {.state = UnitStates::Disappear, .returned = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        spawner().Spawn({0, 0, -8});
        UnitStateMachine& unit = *spawner().Units().back();
        unit.Set(c.state);
        EXPECT_EQ(unit.sceneObject().IsActiveSelf(), !c.returned);
        EXPECT_EQ(spawner().Units().size(), c.returned ? 0u : 1u);
        spawner().Clear();
    }
}

TEST_F(SpawnerTest, ClearReturnsEveryTrackedUnitAndStopsHearingThem) {
    Touch({{-2, 0, -8}, {0, 0, -8}, {2, 0, -8}});
    const std::vector<UnitStateMachine*> units = spawner().Units();
    ASSERT_EQ(units.size(), 3u);
    spawner().Clear();
    EXPECT_TRUE(spawner().Units().empty());
    for (UnitStateMachine* unit : units)
        EXPECT_FALSE(unit->sceneObject().IsActiveSelf());

    // A returned unit's later states are the pool's business, not the spawner's.
    units[0]->sceneObject().SetActive(true);
    units[0]->Set(UnitStates::Hide);
    EXPECT_TRUE(units[0]->sceneObject().IsActiveSelf());
}

TEST_F(SpawnerTest, AnUnknownSelectedUnitSpawnsAndAnnouncesNothing) {
    Asset<PlayerSelectedUnit>("Entities/PlayerSelectedUnit").Change("DRAGON");
    // The lookup in the pool fails before anything is tracked, announced or paid for, so the count
    // below is still 50.
    EXPECT_THROW(spawner().Spawn({0, 0, -8}), engine::InvalidOperationError);
    EXPECT_TRUE(spawned.units.empty());
    EXPECT_TRUE(spawner().Units().empty());
    EXPECT_EQ(reinforcements().Current(), 50);
}

}  // namespace
}  // namespace Project_Karvold::testing
