#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/SpawnerController.h"
#include "game/battle/StageRestrictedArea.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/effects/EffectsTypes.h"
#include "platform/engine/effects/WorldSprite.h"
#include "platform/engine/physics/BoxVolume.h"
#include "platform/engine/physics/GroundVolume.h"
#include "platform/engine/view/Camera.h"
#include "platform/engine/view/InputScript.h"
#include "platform/engine/view/InputSystem.h"
#include "platform/engine/view/ViewTypes.h"
#include "platform/ui/tween/AlphaTweener.h"
#include "platform/ui/widgets/HitArea.h"
#include "platform/ui/widgets/UiPointer.h"
#include "platform/ui/widgets/UiScaler.h"
#include "platform/ui/widgets/Widget.h"
#include "platform/ui/widgets/WidgetTypes.h"
#include "tests/support/BattleHarness.h"
#include "tests/support/FieldSetter.h"

namespace Project_Karvold::testing {
namespace {

namespace events = TorvaneInt::EventSystem;
using testing_support::SetField;

// Given to both the field and the restricted area, and the one bit set in the controller's mask,
// so the ray passes over everything else in the world.
constexpr int kFieldLayer = 8;

struct SequenceLog {
    void Started(engine::Object* sender, const events::EventArgs*) {
        heard.push_back("start");
        this->sender = sender;
    }
    void Finished(engine::Object*, const events::EventArgs*) { heard.push_back("finish"); }
    // Where each unit stands as it is announced: from then on the crowd may push it aside.
    void Spawned(engine::Object* sender, const std::any&) {
        spawnedAt.push_back(static_cast<Spawner*>(sender)->Units().back()->transform().position());
    }
    std::vector<std::string> heard;
    std::vector<engine::Vector3> spawnedAt;
    engine::Object* sender = nullptr;
};

// The test content's battle under a camera that looks straight down on (0, 0, -8) from 20 above, on a 1280 x 720
// screen: the screen's centre is that point and 100 pixels are 3.2 world units. The spawn ray meets only a field
// layer of its own, a restricted area 4 to the right of the centre and a widget on the left of the screen.
class SpawnerControllerTest : public BattleHarness {
protected:
    // Half the view height at distance 20 is 20 * 0.57735 = 11.547 units, spread over the 360
    // pixels from the centre to the screen's edge. The camera's height, its field of view and the
    // screen size all feed this number, so a change to one of them needs a new value.
    static constexpr float kUnitsPerPixel = 0.032075f;  // 20 * tan(30°) / 360

    void SetUp() override {
        BattleHarness::SetUp();
        engine::RegisterEffectsTypes(engine::TypeRegistry::Instance());
        engine::RegisterViewTypes(engine::TypeRegistry::Instance());
        toolkit::RegisterWidgetTypes(engine::TypeRegistry::Instance());
        RegisterBattleTypes(engine::TypeRegistry::Instance());
        screen.SetSize(1280, 720);
        engine::Screen::Use(&screen);
        engine::World& world = engine.world();

        engine::SceneObject& field = world.CreateSceneObject("Field");
        field.SetLayer(kFieldLayer);
        field.AddComponent<engine::GroundVolume>().SetSize({60, 0, 60});

        engine::SceneObject& eye = world.CreateSceneObject("BattleCamera");
        eye.transform().SetPosition({0, 20, -8});
        eye.transform().SetLocalEulerAngles({90, 0, 0});
        camera = &eye.AddComponent<engine::Camera>();

        engine::SceneObject& ui = world.CreateSceneObject("UI");
        ui.AddComponent<toolkit::UiScaler>().SetReference(1280, 720, toolkit::UiFit::Inside);
        ui.AddComponent<toolkit::UiPointer>();
        engine::SceneObject& button = world.CreateSceneObject("Button", &ui.transform());
        button.transform().SetLocalPosition({-500, 0, 0});
        button.AddComponent<toolkit::Widget>().SetSize({200, 200});
        button.AddComponent<toolkit::HitArea>();

        engine::SceneObject& areaObject = world.CreateSceneObject("Area");
        areaObject.SetActive(false);
        areaObject.SetLayer(kFieldLayer);
        areaObject.SetTag("RestrictedArea");
        areaObject.transform().SetPosition({4, 0, -8});
        marker = &areaObject.AddComponent<engine::WorldSprite>();
        fade = &areaObject.AddComponent<toolkit::AlphaTweener>();
        fade->SetEnabled(false);
        fade->SetFrom(0);
        fade->SetTo(0.6f);
        fade->SetDuration(0.1f);
        auto& box = areaObject.AddComponent<engine::BoxVolume>();
        box.SetIsTrigger(true);
        box.SetSize({2, 1, 2});
        area = &areaObject.AddComponent<StageRestrictedArea>();
        areaObject.SetActive(true);

        engine::SceneObject& object = world.CreateSceneObject("SpawnerController");
        object.SetActive(false);
        controller = &object.AddComponent<SpawnerController>();
        SetField(*controller, "_battleCam", engine::Ref<engine::Camera>(camera));
        SetField(*controller, "_layerMask", 1 << kFieldLayer);
        SetField(*controller, "_unitPool", engine::Ref<UnitPool>(&pool()));
        SetField<Spawner*>(*controller, "_spawner", &spawner());
        SetField<Battle*>(*controller, "_battle", &battle());
        SetField<Reinforcements*>(*controller, "_reinforcements", &reinforcements());
        SetField(*controller, "_onSpawnStart", &Asset<events::EmptyEvent>("Events/SpawnStarted"));
        SetField(*controller, "_onSpawnFinish", &Asset<events::EmptyEvent>("Events/SpawnFinished"));
        SetField(*controller, "_onBattleStart", &Asset<events::CustomEvent>("Events/BattleStarted"));
        SetField(*controller, "_onBattleFinish", &Asset<events::CustomEvent>("Events/BattleFinished"));
        object.SetActive(true);
        engine.RunFrame();

        Started().Subscribe(events::EmptyEvent::Handler::Of<&SequenceLog::Started>(&sequence));
        Finished().Subscribe(events::EmptyEvent::Handler::Of<&SequenceLog::Finished>(&sequence));
        Spawned().Subscribe(events::CustomEvent::Handler::Of<&SequenceLog::Spawned>(&sequence));
    }
    void TearDown() override {
        Started().Unsubscribe(events::EmptyEvent::Handler::Of<&SequenceLog::Started>(&sequence));
        Finished().Unsubscribe(events::EmptyEvent::Handler::Of<&SequenceLog::Finished>(&sequence));
        Spawned().Unsubscribe(events::CustomEvent::Handler::Of<&SequenceLog::Spawned>(&sequence));
        if (BattleController::IsStarted())
            StopAndClear();
        BattleHarness::TearDown();
        engine::Screen::Use(nullptr);
    }

    events::EmptyEvent& Started() { return Asset<events::EmptyEvent>("Events/SpawnStarted"); }
    events::EmptyEvent& Finished() { return Asset<events::EmptyEvent>("Events/SpawnFinished"); }
    events::CustomEvent& Spawned() { return Asset<events::CustomEvent>("Events/UnitSpawned"); }

    // The screen point above a point of the field.
    static engine::Vector2 Above(float x, float z) {
        // The inverse of the camera's view for points at height 0. Above(0, -8) is the centre,
        // (640, 360), and Above(4, -8) is about (764.7, 360), since 4 / 0.032075 is 124.7 pixels.
        // World z grows up the screen.
        return {640 + x / kUnitsPerPixel, 360 + (z + 8) / kUnitsPerPixel};
    }
    static std::string Point(engine::Vector2 p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; }

    // Takes one or more events already joined by commas and wraps them into a script. Times in it
    // are in seconds, at 50 frames a second.
    void RunScript(const std::string& events) {
        engine.GetSubsystem<engine::InputSystem>().RunScript(
            engine::InputScript::Parse(R"({"events": [)" + events + "]}", "spawn.input.json"));
    }
    static std::string Hold(engine::Vector2 at, double time, double duration) {
        return R"({"time": )" + std::to_string(time) + R"(, "touch": )" + Point(at) + R"(, "duration": )" +
               std::to_string(duration) + "}";
    }
    static std::string Swipe(engine::Vector2 from, engine::Vector2 to, double time, double duration) {
        return R"({"time": )" + std::to_string(time) + R"(, "swipe": {"from": )" + Point(from) + R"(, "to": )" +
               Point(to) + R"(}, "duration": )" + std::to_string(duration) + "}";
    }

    engine::ScreenState screen;
    engine::Camera* camera = nullptr;
    engine::WorldSprite* marker = nullptr;
    toolkit::AlphaTweener* fade = nullptr;
    StageRestrictedArea* area = nullptr;
    SpawnerController* controller = nullptr;
    SequenceLog sequence;
};

TEST_F(SpawnerControllerTest, BeforeTheBattleStartsTheControllerIsOffAndTouchesSpawnNothing) {
    EXPECT_FALSE(controller->IsEnabled());
    // The finger is down for 0.2 seconds, which is the 10 frames run next, so the touch has its
    // full time to spawn something.
    RunScript(Hold(Above(0, -8), 0, 0.2));
    RunFrames(10);
    EXPECT_TRUE(sequence.heard.empty());
    EXPECT_TRUE(spawner().Units().empty());
}

TEST_F(SpawnerControllerTest, AFingerHeldStillSpawnsOneUnitAStepUntilTheReinforcementsRunOut) {
    StartBattle();
    EXPECT_TRUE(controller->IsEnabled());
    reinforcements().SetCurrent(10);
    // One fixed step a frame; the finger is down from the next frame on and stays down.
    RunScript(Hold(Above(-2, -6), 0, 5));
    RunFrames(10);
    ASSERT_EQ(spawner().Units().size(), 10u);
    EXPECT_EQ(reinforcements().Current(), 0);
    ASSERT_EQ(sequence.spawnedAt.size(), 10u);
    for (engine::Vector3 at : sequence.spawnedAt) {
        EXPECT_NEAR(at.x, -2, 0.1f);
        EXPECT_NEAR(at.z, -6, 0.1f);
    }
    EXPECT_EQ(sequence.heard, std::vector<std::string>{"start"});
    EXPECT_EQ(sequence.sender, controller);

    RunFrames(1);
    EXPECT_EQ(spawner().Units().size(), 10u) << "the eleventh step spawns nothing";
    EXPECT_EQ(sequence.heard, (std::vector<std::string>{"start", "finish"})) << "and ends the sequence";
    RunFrames(5);
    EXPECT_EQ(sequence.heard.size(), 2u) << "once";
}

TEST_F(SpawnerControllerTest, AFingerOverAWidgetSpawnsNothingAndKeepsTheSequenceRunning) {
    StartBattle();
    // The second finger lands on the widget before the first lifts, so a finger is down throughout; the first
    // finger counts while it is down.
    RunScript(Hold(Above(0, -8), 0, 0.1) + "," + Hold({140, 360}, 0.06, 0.2));
    RunFrames(5);
    // The count is taken as the first finger lifts. Five frames would give five units, and the
    // check allows for one fewer.
    const std::size_t spawned = spawner().Units().size();
    EXPECT_GE(spawned, 4u);
    RunFrames(8);
    EXPECT_EQ(spawner().Units().size(), spawned) << "over the widget";
    // No unit is being spawned here, but a finger is still down, and that is what keeps the
    // sequence open.
    EXPECT_TRUE(controller->SpawnStarted());
    EXPECT_EQ(sequence.heard, std::vector<std::string>{"start"});
    // The second finger lifts at about frame 13, within these ten frames, and the finish is raised
    // once.
    RunFrames(10);
    EXPECT_EQ(sequence.heard, (std::vector<std::string>{"start", "finish"})) << "lifting it ends the sequence";
}

TEST_F(SpawnerControllerTest, ADragAcrossARestrictedAreaSpawnsEitherSideAndShowsItOnlyWhileOverIt) {
    StartBattle();
    // From 2 to 6 along x in 20 frames: a fifth of a unit a frame, with the area from 3 to 5.
    RunScript(Swipe(Above(2, -8), Above(6, -8), 0, 0.4));
    std::vector<bool> shown;
    std::vector<float> spawnedAt;
    for (int frame = 0; frame < 24; ++frame) {
        const std::size_t before = spawner().Units().size();
        engine.RunFrame();
        shown.push_back(area->IsVisible());
        if (spawner().Units().size() > before)
            spawnedAt.push_back(spawner().Units().back()->transform().position().x);
    }
    ASSERT_FALSE(spawnedAt.empty());
    EXPECT_LT(spawnedAt.front(), 3);
    EXPECT_GT(spawnedAt.back(), 5);
    for (float x : spawnedAt)
        EXPECT_FALSE(x > 3.05f && x < 4.95f) << "a unit inside the area, at " << x;
    EXPECT_NE(std::find(shown.begin(), shown.end(), true), shown.end()) << "shown while the finger was over it";
    EXPECT_FALSE(shown.back()) << "hidden once the finger left it";
    EXPECT_EQ(sequence.heard, (std::vector<std::string>{"start", "finish"}));
}

TEST_F(SpawnerControllerTest, ATouchOnlyOnARestrictedAreaRaisesNeitherSpawnChannel) {
    StartBattle();
    RunScript(Hold(Above(4, -8), 0, 0.1));
    // Three of the five frames of the hold have run, so the finger is still on the area when its
    // marker is checked.
    RunFrames(3);
    EXPECT_TRUE(area->IsVisible());
    RunFrames(10);
    EXPECT_TRUE(sequence.heard.empty());
    EXPECT_TRUE(spawner().Units().empty());
    EXPECT_FALSE(area->IsVisible()) << "the lifted finger hides it";
}

TEST_F(SpawnerControllerTest, AfterTheBattleFinishesTouchesSpawnNothing) {
    StartBattle();
    // The second hold begins at 0.5 seconds, or frame 25. The 3 + 40 frames run below cover both
    // holds, so a controller still listening would spawn again.
    RunScript(Hold(Above(0, -8), 0, 0.1) + "," + Hold(Above(0, -8), 0.5, 0.1));
    RunFrames(3);
    const std::size_t spawned = spawner().Units().size();
    ASSERT_GT(spawned, 0u);
    // The result is raised straight on the channel, with the first finger still down and a
    // sequence running. The battle's own logic plays no part.
    Asset<events::CustomEvent>("Events/BattleFinished").Invoke(nullptr, std::any(BattleResults::Victory));
    RunFrames(40);
    EXPECT_EQ(spawner().Units().size(), spawned);
    EXPECT_EQ(sequence.heard, std::vector<std::string>{"start"}) << "a running sequence ends unannounced";
}

TEST_F(SpawnerControllerTest, HidingDuringTheFadeInHidesTheAreaRightAfterTheFadeInEnds) {
    EXPECT_FLOAT_EQ(marker->color().a, 0) << "hidden from the start, at the fade's start alpha";
    area->Show();
    engine.RunFrame();
    // The fade-in lasts 0.1 seconds, about five frames, so after one frame this request comes in
    // the middle of it and has to wait.
    area->Hide();
    EXPECT_TRUE(area->IsVisible()) << "the fade-in goes on";
    // The limit of 20 frames ends the loop even if the area never hides. The check after it then
    // fails instead of the test hanging.
    for (int frame = 0; frame < 20 && area->IsVisible(); ++frame) {
        EXPECT_TRUE(fade->IsPlayingForward());
        engine.RunFrame();
    }
    EXPECT_FALSE(area->IsVisible());
    EXPECT_FLOAT_EQ(marker->color().a, 0.6f) << "the fade-in ran to its end";
    // Both halves are needed: a tween that had simply stopped would be disabled, and one still
    // fading in would be playing forward.
    EXPECT_TRUE(fade->IsEnabled() && !fade->IsPlayingForward()) << "and the fade-out began in the same frame";
    RunFrames(10);
    EXPECT_NEAR(marker->color().a, 0, 1e-6f);
    // Shows the area a second time with no hide asked for. If the earlier request had been kept,
    // this fade-in would also end in a hide.
    area->Show();
    RunFrames(10);
    EXPECT_FLOAT_EQ(marker->color().a, 0.6f) << "the deferred hide is gone once it ran";
    EXPECT_TRUE(area->IsVisible());
}

TEST_F(SpawnerControllerTest, AnAreaWithoutItsMarkerOrFadeIsAMissingComponentErrorNamingIt) {
    struct Case {
        bool marker;
        bool fade;
        const char* missing;
    };
    const Case cases[] = {{.marker = false, .fade = true, .missing = "WorldSprite"},
                          {.marker = true, .fade = false, .missing = "AlphaTweener"}};
    for (const Case& c : cases) {
        engine::SceneObject& object = engine.world().CreateSceneObject("Bare");
        if (c.marker)
            object.AddComponent<engine::WorldSprite>();
        if (c.fade)
            object.AddComponent<toolkit::AlphaTweener>().SetEnabled(false);
        auto& bare = object.AddComponent<StageRestrictedArea>();
        try {
            bare.Show();
            ADD_FAILURE() << "no " << c.missing;
        } catch (const engine::MissingComponentError& e) {
            EXPECT_EQ(e.TypeName(), c.missing);
        }
        engine::Destroy(&object);
    }
}

}  // namespace
}  // namespace Project_Karvold::testing
