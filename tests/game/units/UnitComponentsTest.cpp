/*
 * Checks unit components one at a time on bare scene objects, without stage content or running
 * frames. Handlers write each announcement into a journal as text, so a test can compare the exact
 * order of events across a component's own delegates and the shared event channels. Private editor
 * fields are filled in through the field setter, which stands in for values loaded from a prefab.
 * Since some of those values are kept from their first read, the moment a field is set decides
 * whether it counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/units/UnitAttack.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitStateMachine.h"
#include "game/units/UnitTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/FieldSetter.h"

namespace Project_Karvold::testing {
namespace {

using TorvaneInt::EventSystem::EmptyEvent;
using TorvaneInt::EventSystem::EventArgs;
using TorvaneInt::EventSystem::IntEvent;

// What a unit announces, in order.
struct Journal {
    // States go into a list of their own, while the health handlers share one list so that their
    // relative order is kept.
    void State(engine::Object*, UnitStates s) { states.push_back(s); }
    void Change(engine::Object*, engine::Object*, int v) { entries.push_back("change " + std::to_string(v)); }
    void Added(engine::Object*, engine::Object*, int v) { entries.push_back("add " + std::to_string(v)); }
    void Subtracted(engine::Object*, engine::Object*, int v) { entries.push_back("subtract " + std::to_string(v)); }
    void Dead(engine::Object*, const EventArgs*) { entries.push_back("dead"); }
    void Channel(engine::Object*, const int& v) { entries.push_back("channel " + std::to_string(v)); }
    void ChannelDead(engine::Object*, const EventArgs*) { entries.push_back("channel dead"); }
    std::vector<UnitStates> states;
    std::vector<std::string> entries;
};

class UnitComponentsTest : public ::testing::Test {
protected:
    // The registry is a shared instance, and the attack test needs the unit types in it to find a
    // method by name.
    void SetUp() override { RegisterUnitTypes(engine::TypeRegistry::Instance()); }

    // The fields are set straight after the component is added and before anything reads the
    // health, because the first read fixes the maximum. Call this once per test: the channels
    // belong to the fixture, so a second call would subscribe the journal to them again and double
    // their entries.
    UnitHealth& Health(int initial) {
        auto& h = engine.world().CreateSceneObject("unit").AddComponent<UnitHealth>();
        testing_support::SetField(h, "_initialValue", initial);
        testing_support::SetField<IntEvent*>(h, "_onHealthChange", &healthChannel);
        testing_support::SetField<EmptyEvent*>(h, "_onUnitDead", &deadChannel);
        using H = UnitHealth::HealthChangeDelegate::HandlerType;
        h.OnChange.Subscribe(H::Of<&Journal::Change>(&journal));
        h.OnAdd.Subscribe(H::Of<&Journal::Added>(&journal));
        h.OnSubtract.Subscribe(H::Of<&Journal::Subtracted>(&journal));
        h.OnDead.Subscribe(decltype(h.OnDead)::HandlerType::Of<&Journal::Dead>(&journal));
        healthChannel.Subscribe(IntEvent::Handler::Of<&Journal::Channel>(&journal));
        deadChannel.Subscribe(EmptyEvent::Handler::Of<&Journal::ChannelDead>(&journal));
        return h;
    }

    engine::Engine engine;
    IntEvent healthChannel;
    EmptyEvent deadChannel;
    Journal journal;
};

TEST_F(UnitComponentsTest, StateMachineAnnouncesOnlyChanges) {
    auto& sm = engine.world().CreateSceneObject("unit").AddComponent<UnitStateMachine>();
    sm.OnChange.Subscribe(decltype(sm.OnChange)::HandlerType::Of<&Journal::State>(&journal));
    EXPECT_EQ(sm.Current(), UnitStates::None);
    sm.Set(UnitStates::Idle);
    sm.Set(UnitStates::Idle);
    sm.Set(UnitStates::Walk);
    // Three calls give two entries, as the second Idle changes nothing. The initial None is not
    // announced either.
    EXPECT_EQ(journal.states, (std::vector<UnitStates>{UnitStates::Idle, UnitStates::Walk}));
}

TEST_F(UnitComponentsTest, HealthHasNoUpperBoundAndAnnouncesInOrder) {
    UnitHealth& h = Health(100);
    // 100 - 30 gives 70, and adding -50 counts as adding 50, which gives 120 and passes the
    // initial 100. In both calls the add or subtract event comes first with the argument as given,
    // then the change with the resulting value, then the channel.
    h.Subtract(nullptr, 30);
    h.Add(nullptr, -50);
    EXPECT_EQ(static_cast<int>(h.Current()), 120) << "Add takes the magnitude and has no upper bound";
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"subtract 30", "change 70", "channel 70", "add -50",
                                                         "change 120", "channel 120"}));
    h.Subtract(nullptr, -30);
    EXPECT_EQ(static_cast<int>(h.Current()), 90);
    // The first two calls left six entries, so index 6 is the first one from this call. The amount
    // is again taken as a magnitude: 120 - 30 is 90, not 150.
    EXPECT_EQ(journal.entries[6], "subtract -30") << "the signed argument reaches OnSubtract";
}

TEST_F(UnitComponentsTest, DeathIsAnnouncedOnEveryFatalSubtractionButNeverBySet) {
    UnitHealth& h = Health(100);
    // The result stops at 0 instead of going to -100, yet the subtract event still carries the
    // full 200. The death events follow the change events, so their listeners can already read a
    // health of 0.
    h.Subtract(nullptr, 200);
    EXPECT_EQ(static_cast<int>(h.Current()), 0);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"subtract 200", "change 0", "channel 0", "dead", "channel dead"}));
    journal.entries.clear();
    h.Subtract(nullptr, 1);
    EXPECT_EQ(journal.entries.back(), "channel dead") << "a unit at 0 dies again";

    journal.entries.clear();
    // Set also stops at 0 and announces the change, but reaching 0 this way raises neither death
    // event.
    h.Set(nullptr, -5);
    EXPECT_EQ(static_cast<int>(h.Current()), 0);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"change 0", "channel 0"}));
}

TEST_F(UnitComponentsTest, RestoreReturnsToTheMaximumReadFirst) {
    UnitHealth& h = Health(100);
    EXPECT_EQ(static_cast<int>(h.Maximum()), 100);
    // The maximum was read as 100 just above, so the 40 written here comes too late, and Restore
    // goes back to 100.
    testing_support::SetField(h, "_initialValue", 40);
    h.Subtract(nullptr, 60);
    h.Restore(nullptr);
    EXPECT_EQ(static_cast<int>(h.Current()), 100);
}

TEST_F(UnitComponentsTest, AttackDefaultsAndCopiesEditorValuesOnce) {
    auto& attack = engine.world().CreateSceneObject("unit").AddComponent<UnitAttack>();
    EXPECT_EQ(attack.Damage(), 10);
    EXPECT_FLOAT_EQ(attack.AttackSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(attack.Range(), 0.1f);
    testing_support::SetField(attack, "_damage", 99);
    EXPECT_EQ(attack.Damage(), 10) << "later editor changes do not count";

    int blows = 0;
    struct Counter {
        int* n;
        void Hear(engine::Object*, const EventArgs*) { ++*n; }
    } counter{&blows};
    attack.OnDealDamage.Subscribe(decltype(attack.OnDealDamage)::HandlerType::Of<&Counter::Hear>(&counter));
    // The lookup goes from the object's registered type to a method by its string name, so
    // renaming or unregistering Attack would break this without a compile error. No target is set
    // here, and the one call still raises OnDealDamage once.
    const engine::NamedMethod* method = engine::TypeRegistry::Instance().TypeOf(attack)->FindMethod("Attack");
    ASSERT_NE(method, nullptr) << "the attack clip reaches Attack by name";
    (*method)(attack);
    EXPECT_EQ(blows, 1);
}

}  // namespace
}  // namespace Project_Karvold::testing
