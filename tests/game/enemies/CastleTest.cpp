/*
 * Checks castle parts and what depends on them: durability and the order of its announcements,
 * parts that fall with another part, scenery that shrinks or moves with the damage, and the
 * collider that reports units. Objects are mostly built inactive, given their fields and then
 * activated, since the components read their setup on waking. Hits go through Reduce and announce
 * at once, while shrinking and movement are tweens that need the engine to run. Journal records
 * the announcements in order, together with whether the part was still active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/BattleObject.h"
#include "game/data/DataTypes.h"
#include "game/data/UnitInfo.h"
#include "game/enemies/CastleCollider.h"
#include "game/enemies/CastleDownscale.h"
#include "game/enemies/CastleDurability.h"
#include "game/enemies/CastleNonDestructable.h"
#include "game/enemies/EnemyTypes.h"
#include "game/enemies/MovableObject.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/physics/CapsuleVolume.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/ui/tween/PositionTweener.h"
#include "platform/ui/tween/ScaleTweener.h"
#include "platform/ui/tween/TweenTypes.h"
#include "tests/support/FieldSetter.h"

namespace Project_Karvold::testing {
namespace {

using testing_support::SetField;
using TorvaneInt::EventSystem::IntEvent;

// What castle parts announce, in order, with whether the announcing part was still active.
struct Journal {
    void Channel(engine::Object* sender, const int& v) { entries.push_back(Tell("channel", sender, v)); }
    // This event carries no sender, so the active state is taken from the part that Listen last
    // set as watched.
    void Change(int v) { entries.push_back("change " + std::to_string(v) + Active(watched)); }
    void Destroyed(engine::Object* sender) { entries.push_back(Tell("destroy", sender)); }
    void Collided(UnitComponent* unit) { collisions.push_back(unit); }

    std::string Tell(const char* what, engine::Object* sender, int v) const {
        return std::string(what) + " " + std::to_string(v) + Active(dynamic_cast<engine::Component*>(sender));
    }
    // A sender that is not a component, or a null one, is written as "?" and counts as inactive,
    // so it shows up in the comparison instead of crashing the test.
    std::string Tell(const char* what, engine::Object* sender) const {
        auto* part = dynamic_cast<engine::Component*>(sender);
        return std::string(what) + " " + (part ? part->name() : "?") + Active(part);
    }
    static std::string Active(const engine::Component* c) {
        return c && c->sceneObject().IsActiveSelf() ? " (active)" : " (inactive)";
    }

    engine::Component* watched = nullptr;
    std::vector<std::string> entries;
    std::vector<UnitComponent*> collisions;
};

class CastleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterPhysicsTypes(engine::TypeRegistry::Instance());
        toolkit::RegisterTweenTypes(engine::TypeRegistry::Instance());
        RegisterDataTypes(engine::TypeRegistry::Instance());
        RegisterUnitTypes(engine::TypeRegistry::Instance());
        RegisterEnemyTypes(engine::TypeRegistry::Instance());
        engine.SetTargetFrameRate(50);
    }

    // An inactive object to put components on before it wakes.
    engine::SceneObject& Inactive(const char* name) {
        engine::SceneObject& go = engine.world().CreateSceneObject(name);
        go.SetActive(false);
        return go;
    }
    // The tests call this on inactive objects, so the durability is in place before the part wakes
    // and takes its maximum from it.
    CastleDurability& Part(engine::SceneObject& go, int durability) {
        auto& part = go.AddComponent<CastleDurability>();
        SetField(part, "_durability", durability);
        return part;
    }
    // Subscribes to the change and destroy events and makes this the watched part. With several
    // parts in a test, Change reports the active state of the one passed last.
    void Listen(CastleDurability& part) {
        part.OnDurabilityChange.Subscribe(
            decltype(part.OnDurabilityChange)::HandlerType::Of<&Journal::Change>(&journal));
        part.OnObjectDestroy.Subscribe(decltype(part.OnObjectDestroy)::HandlerType::Of<&Journal::Destroyed>(&journal));
        journal.watched = &part;
    }
    // All the hits fall within one frame, so whatever is announced must come out of Reduce itself.
    static void Hit(CastleDurability& part, int times) {
        for (int i = 0; i < times; ++i)
            part.Reduce();
    }

    engine::Engine engine;
    IntEvent channel;
    Journal journal;
};

// Three hits count down 2, 1, 0, and each raises the shared channel before the part's own event.
// The part is still active at "change 0" and already inactive at "destroy", so listeners to the
// destruction must not expect an active object.
TEST_F(CastleTest, APartFallsAfterExactlyItsDurabilityInHitsAndAnnouncesInOrder) {
    engine::SceneObject& gate = Inactive("Gate");
    CastleDurability& part = Part(gate, 3);
    SetField<IntEvent*>(part, "_onCastleDurabilityChange", &channel);
    gate.SetActive(true);
    channel.Subscribe(IntEvent::Handler::Of<&Journal::Channel>(&journal));
    Listen(part);

    Hit(part, 4);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{
                                   "channel 2 (active)", "change 2 (active)", "channel 1 (active)", "change 1 (active)",
                                   "channel 0 (active)", "change 0 (active)", "destroy Gate (inactive)"}))
        << "the part is deactivated between the last change and its destruction; the fourth hit is ignored";
    EXPECT_EQ(static_cast<int>(part.Durability()), 0);
    EXPECT_EQ(static_cast<int>(part.MaxDurability()), 3);

    CastleDurability& plain = engine.world().CreateSceneObject("Wall").AddComponent<CastleDurability>();
    EXPECT_EQ(static_cast<int>(plain.Durability()), 10) << "a part without an editor value";
    EXPECT_EQ(static_cast<int>(plain.MaxDurability()), 10);
}

// The tower ignores hits, 25 of them against the default durability of 10, and falls only when its
// target does.
TEST_F(CastleTest, AnIndestructiblePartKeepsItsDurabilityAndGoesWithItsTarget) {
    engine::SceneObject& gateObject = Inactive("Gate");
    CastleDurability& gate = Part(gateObject, 2);
    engine::SceneObject& towerObject = Inactive("Tower");
    auto& tower = towerObject.AddComponent<CastleNonDestructable>();
    SetField<engine::Ref<CastleDurability>>(tower, "_target", &gate);
    gateObject.SetActive(true);
    towerObject.SetActive(true);
    Listen(gate);
    tower.OnObjectDestroy.Subscribe(decltype(tower.OnObjectDestroy)::HandlerType::Of<&Journal::Destroyed>(&journal));

    Hit(tower, 25);
    EXPECT_EQ(static_cast<int>(tower.Durability()), 10);
    EXPECT_TRUE(journal.entries.empty()) << "hits on it announce nothing";

    // Going off and on must neither lose the tie to the target nor double it: "destroy Tower" has
    // to appear exactly once below.
    towerObject.SetActive(false);
    towerObject.SetActive(true);
    Hit(gate, 2);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"change 1 (active)", "change 0 (active)",
                                                         "destroy Gate (inactive)", "destroy Tower (inactive)"}))
        << "it disappears after its target, also when it was deactivated and activated again in between";
    EXPECT_EQ(static_cast<int>(tower.Durability()), 10);
}

struct DownscaleCase {
    const char* name;
    DownscaleType type;
    engine::Vector3 expected;
};

class CastleDownscaleTest : public CastleTest, public ::testing::WithParamInterface<DownscaleCase> {};

// Five of ten hits leave half. Type Y halves only the height, {2, 4, 6} to {2, 2, 6}, and Full
// halves all three axes to {1, 2, 3}. The starting scale is set before activation, so it is the
// size the share is taken of.
TEST_P(CastleDownscaleTest, ShrinksByTheShareOfDurabilityLeft) {
    engine::SceneObject& go = Inactive("Palisade");
    go.transform().SetLocalScale({2, 4, 6});
    CastleDurability& part = Part(go, 10);
    auto& tween = go.AddComponent<toolkit::ScaleTweener>();
    // Disabled so that it does not play by itself when the object wakes; the downscale starts it
    // when a hit lands.
    tween.SetEnabled(false);
    tween.SetDuration(0.2f);
    // No part is assigned here, so the downscale takes the one on its own object.
    auto& downscale = go.AddComponent<CastleDownscale>();
    SetField(downscale, "_downscaleType", GetParam().type);
    go.SetActive(true);
    engine.RunFrame();

    Hit(part, 5);
    // More than the tween's 0.2 s, so the scale has reached its final value when it is read.
    engine.RunSeconds(0.5);
    const engine::Vector3 scale = go.transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, GetParam().expected.x);
    EXPECT_FLOAT_EQ(scale.y, GetParam().expected.y);
    EXPECT_FLOAT_EQ(scale.z, GetParam().expected.z);
}

// The last argument turns the case names into test names, which GoogleTest requires to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Types, CastleDownscaleTest,
                         ::testing::Values(DownscaleCase{.name = "Y", .type = DownscaleType::Y, .expected = {2, 2, 6}},
                                           DownscaleCase{
                                               .name = "Full", .type = DownscaleType::Full, .expected = {1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first hit starts a 1 s shrink to half. The wall falls at 0.5 s, when that shrink is halfway,
// and the rubble waits for its end before it goes. Its height stays at 0.5 because the fatal hit,
// with a share of zero, starts no further shrink.
TEST_F(CastleTest, ScenerySizedByAPartGoesAwayWhenItsLastShrinkingEndsAfterThePartFell) {
    engine::SceneObject& wallObject = Inactive("Wall");
    CastleDurability& wall = Part(wallObject, 2);
    engine::SceneObject& rubble = Inactive("Rubble");
    auto& tween = rubble.AddComponent<toolkit::ScaleTweener>();
    tween.SetEnabled(false);
    tween.SetDuration(1);
    auto& downscale = rubble.AddComponent<CastleDownscale>();
    // Ties the rubble to the wall's durability, as it has no part of its own.
    SetField<engine::Ref<CastleDurability>>(downscale, "_durability", &wall);
    wallObject.SetActive(true);
    rubble.SetActive(true);
    engine.RunFrame();

    Hit(wall, 1);
    engine.RunSeconds(0.5);
    Hit(wall, 1);
    EXPECT_FALSE(wallObject.IsActiveSelf());
    EXPECT_TRUE(rubble.IsActiveSelf()) << "a fallen part starts no shrinking; the one under way plays on";
    engine.RunSeconds(1);
    EXPECT_FALSE(rubble.IsActiveSelf());
    EXPECT_FLOAT_EQ(rubble.transform().localScale().y, 0.5f);
}

struct MoveCase {
    const char* name;
    bool disableWithTarget;
};

class MovableObjectTest : public CastleTest, public ::testing::WithParamInterface<MoveCase> {};

// The way from {10, 4, 0} to {18, 0, -4} is covered by the share lost. One hit of four gives a
// quarter, {12, 3, -1}, and three hits give x = 10 + 8 * 0.75 = 16. The fourth fells the gate and
// moves nothing, so the bridge stops at 16 and does not reach 18.
TEST_P(MovableObjectTest, MovesByTheShareLostAndStopsWhenThePartFalls) {
    engine::SceneObject& gateObject = Inactive("Gate");
    CastleDurability& gate = Part(gateObject, 4);
    gateObject.SetActive(true);
    // Under a moved parent: start and destination are world positions, the tweener moves the local one.
    engine::SceneObject& scenery = engine.world().CreateSceneObject("Scenery");
    scenery.transform().SetPosition({10, 0, 0});
    engine::SceneObject& bridge = Inactive("Bridge");
    bridge.transform().SetParent(&scenery.transform(), false);
    // Set after the parent, in world space. The parent's offset of 10 in x would show up in the
    // result if world and local positions were mixed up.
    bridge.transform().SetPosition({10, 4, 0});
    auto& tween = bridge.AddComponent<toolkit::PositionTweener>();
    tween.SetEnabled(false);
    tween.SetDuration(0.2f);
    auto& movable = bridge.AddComponent<MovableObject>();
    SetField(movable, "_destination", engine::Vector3{18, 0, -4});
    SetField(movable, "_disableWithTarget", GetParam().disableWithTarget);
    SetField<engine::Ref<CastleDurability>>(movable, "_target", &gate);
    bridge.SetActive(true);
    engine.RunFrame();

    Hit(gate, 1);
    engine.RunSeconds(0.5);
    const engine::Vector3 quarter = bridge.transform().position();
    EXPECT_FLOAT_EQ(quarter.x, 12);
    EXPECT_FLOAT_EQ(quarter.y, 3);
    EXPECT_FLOAT_EQ(quarter.z, -1);

    Hit(gate, 2);
    engine.RunSeconds(0.5);
    Hit(gate, 1);
    // Taken after the fatal hit but before any frame runs, so a movement started by that hit would
    // show up in the comparison after the next wait.
    const engine::Vector3 beforeFall = bridge.transform().position();
    engine.RunSeconds(0.5);
    // The flag decides only whether the bridge disappears with the gate; the movement stops in
    // both cases.
    EXPECT_EQ(bridge.IsActiveSelf(), !GetParam().disableWithTarget);
    EXPECT_FLOAT_EQ(bridge.transform().position().x, beforeFall.x) << "a fallen part starts no further movement";
    EXPECT_FLOAT_EQ(beforeFall.x, 16);
}

INSTANTIATE_TEST_SUITE_P(Targets, MovableObjectTest,
                         ::testing::Values(MoveCase{.name = "StaysWhenTheGateFalls", .disableWithTarget = false},
                                           MoveCase{.name = "GoesWithTheGate", .disableWithTarget = true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first case lacks the tweener as well, yet the error names CastleDurability, so the downscale
// looks for its part first. The other two have a part and fail on the tweener that suits their
// kind.
TEST_F(CastleTest, MissingPiecesAreMissingComponentErrorsOnActivation) {
    struct Case {
        const char* name;
        bool durability;
        bool movable;
        const char* missing;
    };
    const Case cases[] = {
        {.name = "downscale without a part", .durability = false, .movable = false, .missing = "CastleDurability"},
        {.name = "downscale without a tweener", .durability = true, .movable = false, .missing = "ScaleTweener"},
        {.name = "movable without a tweener", .durability = true, .movable = true, .missing = "PositionTweener"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& go = Inactive("Part");
        if (c.durability)
            Part(go, 3);
        engine::Component* tested = nullptr;
        if (c.movable) {
            auto& movable = go.AddComponent<MovableObject>();
            SetField<engine::Ref<CastleDurability>>(movable, "_target", go.GetComponent<CastleDurability>());
            tested = &movable;
        } else {
            tested = &go.AddComponent<CastleDownscale>();
        }
        try {
            // Called by hand on an inactive object, so the error comes straight to this try block
            // and activation has not already raised it while the pieces were being added.
            tested->OnActivate();
            ADD_FAILURE() << "expected a missing-component error";
        } catch (const engine::MissingComponentError& e) {
            EXPECT_EQ(e.TypeName(), c.missing);
        }
    }
}

// Three things must hold for a report: the collider belongs to a unit, its owner is the player and
// its health is above zero. Each of the unreported cases breaks just one of them.
TEST_F(CastleTest, OnlyLivingPlayerUnitsBumpingIntoThePartAreReported) {
    auto& castle = engine.world().CreateSceneObject("Gate").AddComponent<CastleCollider>();
    castle.OnPlayerUnitCollision.Subscribe(
        decltype(castle.OnPlayerUnitCollision)::HandlerType::Of<&Journal::Collided>(&journal));
    struct Case {
        const char* name;
        bool isUnit;
        Owners owner;
        int health;
        bool reported;
    };
    const Case cases[] = {
        {.name = "living player unit", .isUnit = true, .owner = Owners::Player, .health = 100, .reported = true},
        {.name = "dead player unit", .isUnit = true, .owner = Owners::Player, .health = 0, .reported = false},
        {.name = "soldier", .isUnit = true, .owner = Owners::AI, .health = 100, .reported = false},
        {.name = "scenery", .isUnit = false, .owner = Owners::Player, .health = 100, .reported = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.collisions.clear();
        engine::SceneObject& go = engine.world().CreateSceneObject(c.name);
        UnitInfo* info = nullptr;
        if (c.isUnit) {
            SetField(go.AddComponent<BattleObject>(), "_owner", c.owner);
            info = &go.AddComponent<UnitInfo>();
            auto& health = go.AddComponent<UnitHealth>();
            SetField(health, "_initialValue", c.health);
        }
        auto& collider = go.AddComponent<engine::CapsuleVolume>();
        // Passes the contact in directly, so no physics step is needed and the report must come
        // before the call returns. What is reported is the unit's UnitInfo, seen as a
        // UnitComponent.
        castle.OnContact(collider);
        EXPECT_EQ(journal.collisions, c.reported ? std::vector<UnitComponent*>{info} : std::vector<UnitComponent*>{});
    }
}

}  // namespace
}  // namespace Project_Karvold::testing
