/*
 * Checks what the battle screen shows, when it opens the tutorial, and how the camera button moves
 * the camera and sounds. The screen tests share a progress channel, a battle, reinforcements and a
 * stage number with the screen: they change these, then read the labels and the slider. The camera
 * tests build their own camera and button and use RunSeconds to pass the moves. The sound test
 * runs once for each order of the button's components.
 */
#include <gtest/gtest.h>

#include "game/battle/Battle.h"
#include "game/battle/BattleTypes.h"
#include "game/data/Reinforcements.h"
#include "game/data/StageInfo.h"
#include "game/data/StageRegistry.h"
#include "game/data/StagesDataBase.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/SilentOutput.h"
#include "platform/audio/SoundOnClick.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/tween/PositionTweener.h"
#include "platform/ui/tween/RotationTweener.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/Slider.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/screens/BattleCamera.h"
#include "ui/screens/BattleScreen.h"
#include "ui/screens/TutorialForm.h"

namespace Project_Karvold::UI::testing {
namespace {

// A battle screen whose battle runs on the stage Ford, while the catalogue lists only Meadow. The
// two differ so that the name on the screen tells which source it came from. The screen's object
// stays inactive until a test calls Open.
class BattleScreenTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        RegisterBattleTypes(engine::TypeRegistry::Instance());
        engine::SceneObject& meadow = world.CreateTemplateObject("Meadow");
        SetField<std::string>(meadow.AddComponent<StageInfo>(), "_nameKey", "MEADOW");
        SetField(world.CreateSceneObject("Catalogue").AddComponent<StagesDataBase>(), "_stages",
                 std::vector<engine::Ref<engine::SceneObject>>{&meadow});
        engine::SceneObject& ford = world.CreateSceneObject("Ford");
        SetField<std::string>(ford.AddComponent<StageInfo>(), "_nameKey", "FORD");
        SetField(ford.AddComponent<StageUnits>(), "_unitsContainer",
                 engine::Ref<engine::Transform>(&world.CreateSceneObject("Units", &ford.transform()).transform()));
        // The stage's info and its units container are set up before the battle is built from
        // them.
        battle.Construct(*ford.GetComponent<StageInfo>());

        engine::SceneObject& object = Inactive("BattleScreen");
        auto label = [&](const char* name) {
            return &world.CreateSceneObject(name, &object.transform()).AddComponent<toolkit::Label>();
        };
        stageName = label("StageName");
        percent = label("Percent");
        reinforcementsValue = label("Reinforcements");
        slider = &world.CreateSceneObject("Progress", &object.transform()).AddComponent<toolkit::Slider>();
        tutorial = &Inactive("Tutorial", &object).AddComponent<TutorialForm>();
        // The tutorial and the screen point to the same stage number, so one assignment in a test
        // changes it for both.
        SetField<PlayerStageNumber*>(*tutorial, "_stageNumber", &stageNumber);
        screen = &object.AddComponent<BattleScreen>();
        SetField<PlayerStageNumber*>(*screen, "_stageNumber", &stageNumber);
        SetField<TorvaneInt::EventSystem::FloatEvent*>(*screen, "_onChangeProgress", &progress);
        SetField<Battle*>(*screen, "_battle", &battle);
        SetField<Reinforcements*>(*screen, "_reinforcements", &reinforcements);
        SetField(*screen, "_stageName", engine::Ref<toolkit::Label>(stageName));
        SetField(*screen, "_stageProgress", engine::Ref<toolkit::Slider>(slider));
        SetField(*screen, "_stageProgressPercent", engine::Ref<toolkit::Label>(percent));
        SetField(*screen, "_reinforcementsValue", engine::Ref<toolkit::Label>(reinforcementsValue));
        SetField(*screen, "_tutorialForm", engine::Ref<TutorialForm>(tutorial));
    }

    FixedStageNumber stageNumber;
    TorvaneInt::EventSystem::FloatEvent progress;
    Battle battle;
    Reinforcements reinforcements;
    toolkit::Label* stageName = nullptr;
    toolkit::Label* percent = nullptr;
    toolkit::Label* reinforcementsValue = nullptr;
    toolkit::Slider* slider = nullptr;
    TutorialForm* tutorial = nullptr;
    BattleScreen* screen = nullptr;
};

struct ProgressCase {
    float progress;
    const char* shown;
};

TEST_F(BattleScreenTest, ShowsTheProgressOnTheSliderAndInWholePercents) {
    // Percents are cut and not rounded, so 0.999 shows 99% and only 1 shows 100%. The 0.29 case is
    // a delicate one: as a float it lies slightly below 0.29, so cutting the exact product with
    // 100 would give 28, yet 29% is expected.
    const ProgressCase cases[] = {
        {.progress = 0, .shown = "0%"},       {.progress = 0.29f, .shown = "29%"}, {.progress = 0.5f, .shown = "50%"},
        {.progress = 0.999f, .shown = "99%"}, {.progress = 1, .shown = "100%"},
    };
    screen->Open();
    EXPECT_EQ(percent->text(), "0%");
    EXPECT_EQ(slider->value(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The channel is raised after Open, because a closed screen does not listen to it.
        progress.Invoke(&battle, c.progress);
        EXPECT_EQ(percent->text(), c.shown);
        EXPECT_FLOAT_EQ(slider->value(), c.progress);
    }
    screen->Close();
    RunSeconds(0.5);
    // The last case left 100% on the label, so a screen that still listened would now read 25%.
    progress.Invoke(&battle, 0.25f);
    EXPECT_EQ(percent->text(), "100%") << "a closed screen no longer hears the progress";
}

TEST_F(BattleScreenTest, NamesTheBattlesStageAndReadsOneHundredReinforcementsUntilTheFirstChange) {
    // The 37 set before opening does not reach the label. Open writes 100, and the change to 36
    // made while the screen is open replaces it.
    reinforcements.SetCurrent(37);
    screen->Open();
    EXPECT_EQ(stageName->text(), "Ford, stage 1") << "the running battle's stage, the player's stage number";
    EXPECT_EQ(reinforcementsValue->text(), "100");
    reinforcements.SetCurrent(36);
    EXPECT_EQ(reinforcementsValue->text(), "36");
}

TEST_F(BattleScreenTest, OpensTheTutorialOnTheFirstStageOnly) {
    // Stage 2 comes first, while the tutorial is still hidden from SetUp; the other way round, the
    // check would also depend on the tutorial having closed again.
    for (int stage : {2, 1}) {
        SCOPED_TRACE(stage);
        stageNumber.value = stage;
        screen->Open();
        EXPECT_EQ(tutorial->sceneObject().IsActiveSelf(), stage == 1);
        screen->Close();
        // Lets the closing finish before the screen is opened again.
        RunSeconds(0.5);
    }
}

TEST_F(ScreenFixture, TheCameraButtonSwitchesTheCameraAndIsIgnoredWhileItMoves) {
    constexpr engine::Vector3 kNear{0, 10, -10}, kFar{0, 30, -30};
    engine::SceneObject& cameraObject = Inactive("BattleCamera");
    auto& position = cameraObject.AddComponent<toolkit::PositionTweener>();
    // Both tweeners start disabled, so that activating the camera does not set it moving before
    // the first press.
    position.SetEnabled(false);
    position.SetFrom(kNear);
    position.SetTo(kFar);
    position.SetDuration(0.5f);
    auto& rotation = cameraObject.AddComponent<toolkit::RotationTweener>();
    rotation.SetEnabled(false);
    rotation.SetTo({30, 0, 0});
    rotation.SetDuration(0.5f);
    auto& camera = cameraObject.AddComponent<BattleCamera>();
    SetField(camera, "_tweenPosition", engine::Ref<toolkit::PositionTweener>(&position));
    SetField(camera, "_tweenRotation", engine::Ref<toolkit::RotationTweener>(&rotation));
    // Places the camera at the start of its move, so the first press sends it forward to the far
    // point and the next one back.
    cameraObject.transform().SetLocalPosition(kNear);
    cameraObject.SetActive(true);

    engine::SceneObject& buttonObject = world.CreateSceneObject("CameraButton");
    auto& button = buttonObject.AddComponent<toolkit::Button>();
    int earlierClicks = 0;
    button.onClick.Add([&] { ++earlierClicks; });
    buttonObject.AddComponent<UICamButton>();
    // Gives the camera button a frame to start, by which time it has replaced the click handler
    // added above.
    engine.RunFrame();

    button.Click();
    EXPECT_EQ(earlierClicks, 0) << "the button's earlier click handlers are gone";
    EXPECT_TRUE(camera.IsMoving());
    // Half of the 0.5 s move. A press that was not ignored here would turn the camera round, and
    // it would not end at the far point.
    RunSeconds(0.25);
    button.Click();
    EXPECT_TRUE(position.IsPlayingForward()) << "a press while the camera moves does nothing";
    // 0.25 s and 0.3 s make 0.55 s, just past the end of the move.
    RunSeconds(0.3);
    EXPECT_FALSE(camera.IsMoving());
    EXPECT_EQ(cameraObject.transform().localPosition(), kFar);

    button.Click();
    RunSeconds(0.6);
    EXPECT_EQ(cameraObject.transform().localPosition(), kNear) << "away from the start, it goes back";

    button.Click();
    // Follows the click with no time in between, so the move is still under way when the object
    // goes inactive.
    cameraObject.SetActive(false);
    EXPECT_FALSE(camera.IsMoving()) << "deactivation ends the move";
}

// The camera button's object as content builds it: the sound component stands before or after the camera button.
struct CameraButtonSoundCase {
    const char* name;
    bool soundFirst;
};

// Runs the same test for each component order; the cases are listed at the end.
class CameraButtonSoundTest : public ScreenFixture, public ::testing::WithParamInterface<CameraButtonSoundCase> {};

TEST_P(CameraButtonSoundTest, EveryClickSoundsFromTheFirstShowingOn) {
    audio::RegisterAudioTypes(engine::TypeRegistry::Instance());
    auto& sounds = world.CreateSceneObject("Audio").AddComponent<audio::AudioManager>();
    audio::AudioConfiguration config;
    config.buses = {{"UI", 1}};
    config.sounds = {{"click", "click.wav", "click.wav", "UI", 1, 0.1}};
    sounds.Configure(config);
    auto* out = dynamic_cast<audio::SilentOutput*>(&sounds.output());
    // Ends the test if the manager's output is of another type, since the pointer is used further
    // down.
    ASSERT_NE(out, nullptr);

    engine::SceneObject& cameraObject = Inactive("BattleCamera");
    auto& position = cameraObject.AddComponent<toolkit::PositionTweener>();
    position.SetEnabled(false);
    // A short move, so that the 0.3 s run after each click outlasts it and the next press is not
    // ignored.
    position.SetDuration(0.1f);
    SetField(cameraObject.AddComponent<BattleCamera>(), "_tweenPosition",
             engine::Ref<toolkit::PositionTweener>(&position));
    cameraObject.SetActive(true);

    // Inactive while it is put together, so both components are in place, in the order of the
    // case, before either becomes active.
    engine::SceneObject& buttonObject = Inactive("CameraButton");
    auto& button = buttonObject.AddComponent<toolkit::Button>();
    auto addSound = [&] { SetField<std::string>(buttonObject.AddComponent<audio::SoundOnClick>(), "_sound", "click"); };
    if (GetParam().soundFirst)
        addSound();
    buttonObject.AddComponent<UICamButton>();
    if (!GetParam().soundFirst)
        addSound();

    // The second showing checks that hiding the button and showing it again neither loses the
    // click sound nor doubles it.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        buttonObject.SetActive(true);
        engine.RunFrame();
        // The list of played sounds grows over both showings, so each click is measured against
        // the count just before it.
        const std::size_t before = out->played().size();
        button.Click();
        EXPECT_EQ(out->played().size(), before + 1) << "the click sounds";
        RunSeconds(0.3);
        buttonObject.SetActive(false);
    }
}

// The suite has no prefix, and the last argument names each test after its case. Such names must
// be unique and consist of letters and digits, which also holds for cases added later.
INSTANTIATE_TEST_SUITE_P(, CameraButtonSoundTest,
                         ::testing::Values(CameraButtonSoundCase{.name = "SoundBeforeCameraButton", .soundFirst = true},
                                           CameraButtonSoundCase{.name = "SoundAfterCameraButton",
                                                                 .soundFirst = false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Project_Karvold::UI::testing
