/*
 * Checks which units an enemy's area tracks and what it announces about them. The tests call the
 * volume callbacks directly, without letting physics find the overlaps, and change unit states to
 * make tracked units drop out. Journal listens to the area's add and remove events and looks into
 * the target list at that moment, which fixes the order of list change and announcement. Targets
 * gives the tracked units in order of entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/BattleObject.h"
#include "game/data/DataTypes.h"
#include "game/enemies/AgressionArea.h"
#include "game/enemies/EnemyTypes.h"
#include "game/units/UnitStateMachine.h"
#include "game/units/UnitTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/physics/BoxVolume.h"
#include "platform/engine/physics/CapsuleVolume.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "tests/support/FieldSetter.h"

namespace Project_Karvold::testing {
namespace {

using testing_support::SetField;

struct Journal {
    void Added(engine::Object* sender, UnitStateMachine* unit) { entries.push_back(Tell("add", sender, unit)); }
    void Removed(engine::Object* sender, UnitStateMachine* unit) { entries.push_back(Tell("remove", sender, unit)); }
    // Also says whether the unit was in the list when the event was heard.
    std::string Tell(const char* what, engine::Object* sender, UnitStateMachine* unit) const {
        bool listed = false;
        for (const auto& t : area->Targets())
            listed = listed || t.Get() == unit;
        // A normal entry is just the event and the unit, as in "add First (listed)". The words
        // "from elsewhere" appear only when the sender is not the area being watched, so a wrong
        // sender breaks the comparison.
        return std::string(what) + " " + unit->name() + (sender == area ? "" : " from elsewhere") +
               (listed ? " (listed)" : "");
    }
    AgressionArea* area = nullptr;
    std::vector<std::string> entries;
};

class AgressionAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterPhysicsTypes(engine::TypeRegistry::Instance());
        RegisterDataTypes(engine::TypeRegistry::Instance());
        RegisterUnitTypes(engine::TypeRegistry::Instance());
        RegisterEnemyTypes(engine::TypeRegistry::Instance());
        engine::SceneObject& go = engine.world().CreateSceneObject("Area");
        go.AddComponent<engine::BoxVolume>().SetIsTrigger(true);
        area = &go.AddComponent<AgressionArea>();
        Listen(*area);
    }
    // Points the journal at this area as well, because Tell compares the sender with it and
    // searches its list. An area listened to later takes the place of the earlier one.
    void Listen(AgressionArea& a) {
        journal.area = &a;
        a.OnAddTarget.Subscribe(decltype(a.OnAddTarget)::HandlerType::Of<&Journal::Added>(&journal));
        a.OnRemoveTarget.Subscribe(decltype(a.OnRemoveTarget)::HandlerType::Of<&Journal::Removed>(&journal));
    }
    // Builds the parts the area needs to judge a unit: the owner for its side, the state machine
    // as the thing tracked, and a volume to pass to the callbacks.
    UnitStateMachine& Unit(const char* name, Owners owner) {
        engine::SceneObject& go = engine.world().CreateSceneObject(name);
        SetField(go.AddComponent<BattleObject>(), "_owner", owner);
        auto& unit = go.AddComponent<UnitStateMachine>();
        go.AddComponent<engine::CapsuleVolume>();
        return unit;
    }
    static engine::Volume& VolumeOf(UnitStateMachine& unit) { return *unit.GetComponent<engine::Volume>(); }
    std::vector<UnitStateMachine*> Targets() const {
        std::vector<UnitStateMachine*> all;
        for (const auto& t : area->Targets())
            all.push_back(t.Get());
        return all;
    }

    engine::Engine engine;
    AgressionArea* area = nullptr;
    Journal journal;
};

// No owner is set on the area, and by default it tracks the player's units and passes over the
// AI's.
TEST_F(AgressionAreaTest, TracksOpposingUnitsOnceInOrderOfEntry) {
    UnitStateMachine& first = Unit("First", Owners::Player);
    UnitStateMachine& second = Unit("Second", Owners::Player);
    UnitStateMachine& soldier = Unit("Soldier", Owners::AI);
    area->OnVolumeEnter(VolumeOf(first));
    area->OnVolumeEnter(VolumeOf(soldier));
    area->OnVolumeEnter(VolumeOf(second));
    area->OnVolumeEnter(VolumeOf(first));
    // The soldier was never tracked and its leaving is silent too, so the side also counts on the
    // way out.
    area->OnVolumeLeave(VolumeOf(soldier));
    EXPECT_EQ(Targets(), (std::vector<UnitStateMachine*>{&first, &second}));
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"add First (listed)", "add Second (listed)"}))
        << "a second entry adds nothing; the area's own side is never tracked";

    journal.entries.clear();
    area->OnVolumeLeave(VolumeOf(first));
    area->OnVolumeLeave(VolumeOf(first));
    EXPECT_EQ(Targets(), (std::vector<UnitStateMachine*>{&second}));
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"remove First", "remove First"}))
        << "removal is announced after the unit left the list, also for a unit no longer tracked";
}

// Idle, Walk and Fight keep a unit tracked, while Disappear, Dead and Hide remove it without any
// volume callback. The entry has no "(listed)", so the unit is already off the list when the
// removal is announced.
TEST_F(AgressionAreaTest, AUnitLeavesWhenItDisappearsDiesOrHides) {
    struct Case {
        UnitStates state;
        bool removed;
    };
    const Case cases[] = {
        {.state = UnitStates::Idle, .removed = false},  {.state = UnitStates::Walk, .removed = false},
        {.state = UnitStates::Fight, .removed = false}, {.state = UnitStates::Disappear, .removed = true},
        {.state = UnitStates::Dead, .removed = true},   {.state = UnitStates::Hide, .removed = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        UnitStateMachine& unit = Unit("Unit", Owners::Player);
        area->OnVolumeEnter(VolumeOf(unit));
        // Drops the entry made by the unit coming in, leaving only what the state change causes.
        journal.entries.clear();
        unit.Set(c.state);
        EXPECT_EQ(Targets().empty(), c.removed);
        EXPECT_EQ(journal.entries, c.removed ? std::vector<std::string>{"remove Unit"} : std::vector<std::string>{});
        // A unit in one of the kept states would otherwise stay on the list and spoil the
        // emptiness check of the next case.
        area->OnVolumeLeave(VolumeOf(unit));
    }
}

// AddNotEntered puts the unit on the list silently but still follows its state, so its death
// removes it and is announced like any other. A null unit is refused with an argument-null error.
TEST_F(AgressionAreaTest, AUnitTrackedWithoutEnteringLeavesAsOneThatEntered) {
    UnitStateMachine& archer = Unit("Archer", Owners::Player);
    area->AddNotEntered(&archer);
    EXPECT_EQ(Targets(), (std::vector<UnitStateMachine*>{&archer}));
    EXPECT_TRUE(journal.entries.empty()) << "no addition is announced";
    archer.Set(UnitStates::Dead);
    EXPECT_TRUE(Targets().empty());
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"remove Archer"}));
    EXPECT_THROW(area->AddNotEntered(nullptr), engine::ArgumentNullError);
}

// An inactive unit is an error the caller must see, whereas a volume without a unit, such as an
// arrow's, passes in and out without a trace. The list and the journal stay empty in both cases.
TEST_F(AgressionAreaTest, InactiveUnitsFailAndVolumesOfNoUnitAreIgnored) {
    UnitStateMachine& unit = Unit("Ghost", Owners::Player);
    unit.sceneObject().SetActive(false);
    try {
        area->OnVolumeEnter(VolumeOf(unit));
        ADD_FAILURE() << "expected a not-supported error";
    } catch (const engine::NotSupportedError& e) {
        EXPECT_STREQ(e.what(), "You move disabled object. It's not supported.");
    }
    engine::Volume& arrow = engine.world().CreateSceneObject("Arrow").AddComponent<engine::CapsuleVolume>();
    area->OnVolumeEnter(arrow);
    area->OnVolumeLeave(arrow);
    EXPECT_TRUE(Targets().empty());
    EXPECT_TRUE(journal.entries.empty());
}

TEST_F(AgressionAreaTest, AnAreaOfThePlayerTracksSoldiersAndADestroyedAreaIsForgottenByItsUnits) {
    engine::SceneObject& go = engine.world().CreateSceneObject("PlayerArea");
    auto& playerArea = go.AddComponent<AgressionArea>();
    SetField(playerArea, "_owner", Owners::Player);
    // Targets() reads through this pointer, so it has to follow the area under test.
    area = &playerArea;
    Listen(playerArea);
    UnitStateMachine& soldier = Unit("Soldier", Owners::AI);
    playerArea.OnVolumeEnter(VolumeOf(soldier));
    EXPECT_EQ(Targets(), (std::vector<UnitStateMachine*>{&soldier}));

    journal.entries.clear();
    // From here on area points at a destroyed component, so only the journal may be looked at, not
    // Targets().
    engine.world().Destroy(&go);
    engine.RunFrame();
    // Under the sanitizers a unit still calling the freed area fails here.
    soldier.Set(UnitStates::Dead);
    EXPECT_TRUE(journal.entries.empty());
}

}  // namespace
}  // namespace Project_Karvold::testing
