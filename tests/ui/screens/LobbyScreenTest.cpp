/*
 * Drives the lobby screen through opening, closing and language changes, and checks the row of
 * progress dots on its own. The fixture builds a two-stage catalogue, a cover tween, a preview
 * parent and a lobby whose fields are set by name while its object is inactive. One language
 * channel is shared by the settings and the lobby, which is how a switch made in the settings form
 * reaches the stage name. Timing is checked by counting frames of 1/60 s, so the tests depend on
 * the durations built into the screen and the tween.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/data/StageInfo.h"
#include "game/data/StagesDataBase.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/tween/AlphaTweener.h"
#include "platform/ui/tween/ColorTweener.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/Sprite.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/screens/LobbyScreen.h"
#include "ui/screens/SettingsForm.h"
#include "ui/screens/StagesGlobalProgress.h"

namespace Project_Karvold::UI::testing {

namespace {

using EmptyHandler = TorvaneInt::EventSystem::EmptyEvent::Handler;
constexpr engine::Color kEmpty{0.3f, 0.3f, 0.3f, 1};
constexpr engine::Color kFilled{1, 0.8f, 0, 1};

// Five progress dots whose pulse runs from the empty to the filled colour.
StagesGlobalProgress& Dots(engine::World& world, engine::SceneObject* parent, int count = 5) {
    engine::SceneObject& row = world.CreateSceneObject("Dots", parent ? &parent->transform() : nullptr);
    std::vector<engine::Ref<toolkit::Sprite>> dots;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& dot = world.CreateSceneObject("Dot" + std::to_string(i), &row.transform());
        auto& sprite = dot.AddComponent<toolkit::Sprite>();
        auto& pulse = dot.AddComponent<toolkit::ColorTweener>();
        // The sprites are given no colour here; these two tween ends are the only source of the
        // colours that the dot test later expects on the sprites.
        pulse.SetFrom(kEmpty);
        pulse.SetTo(kFilled);
        // Off from the start, so a pulse found running later was switched on by the progress
        // component.
        pulse.SetEnabled(false);
        dots.emplace_back(&sprite);
    }
    auto& progress = row.AddComponent<StagesGlobalProgress>();
    SetField(progress, "_stages", dots);
    return progress;
}

class LobbyScreenTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        auto& settings = world.CreateSceneObject("Settings").AddComponent<Settings>();
        // The lobby is given this same channel below; with separate ones a language change would
        // never reach it.
        SetField<TorvaneInt::EventSystem::StringEvent*>(settings, "_onChangeLanguage", &languageChannel);
        // Pins the starting language, since the expected stage names are English until a test
        // switches.
        Settings::SetLanguage("EN");

        std::vector<engine::Ref<engine::SceneObject>> stages;
        // The order gives the stage numbers: MEADOW is stage 1 and FORD stage 2, the last one.
        // Both keys are in the fixture's table, so stage 1 reads "Meadow, stage 1".
        for (const char* key : {"MEADOW", "FORD"}) {
            engine::SceneObject& stage = world.CreateTemplateObject(key);
            // Off the origin on purpose, to work with the preview parent at z = 100: a preview
            // placed relative to that parent would end up at (5, 0, 100) in the world, while the
            // test expects (5, 0, 0).
            stage.transform().SetPosition({5, 0, 0});
            SetField<std::string>(stage.AddComponent<StageInfo>(), "_nameKey", key);
            stages.emplace_back(&stage);
        }
        SetField(world.CreateSceneObject("Catalogue").AddComponent<StagesDataBase>(), "_stages", stages);

        engine::SceneObject& cover = Inactive("Cover");
        cover.AddComponent<toolkit::Sprite>();
        transition = &cover.AddComponent<toolkit::AlphaTweener>();
        transition->SetFrom(1);
        transition->SetTo(0);
        transition->SetEnabled(false);
        previewParent = &world.CreateSceneObject("LobbyView");
        previewParent->transform().SetPosition({0, 0, 100});

        // Stays inactive through the whole set-up; the first Open() is what activates it, with
        // every field already in place.
        engine::SceneObject& object = Inactive("LobbyScreen");
        stageName = &world.CreateSceneObject("StageName", &object.transform()).AddComponent<toolkit::Label>();
        comingSoon = &world.CreateSceneObject("ComingSoon", &object.transform());
        dots = &Dots(world, &object);
        engine::SceneObject& formObject = world.CreateSceneObject("SettingsForm", &object.transform());
        formObject.SetActive(false);
        settingsForm = &formObject.AddComponent<SettingsForm>();
        lobby = &object.AddComponent<LobbyScreen>();
        SetField<PlayerStageNumber*>(*lobby, "_stageNumber", &stageNumber);
        SetField<TorvaneInt::EventSystem::StringEvent*>(*lobby, "_onChangeLanguage", &languageChannel);
        SetField<TorvaneInt::EventSystem::EmptyEvent*>(*lobby, "_onScreenOpen", &opened);
        SetField<TorvaneInt::EventSystem::EmptyEvent*>(*lobby, "_onScreenClose", &closed);
        SetField(*lobby, "_transition", engine::Ref<toolkit::AlphaTweener>(transition));
        SetField(*lobby, "_stageName", engine::Ref<toolkit::Label>(stageName));
        SetField(*lobby, "_newStagesAreComingSoon", engine::Ref<engine::SceneObject>(comingSoon));
        SetField(*lobby, "_stagesProgress", engine::Ref<StagesGlobalProgress>(dots));
        SetField(*lobby, "_stagePreviewParent", engine::Ref<engine::SceneObject>(previewParent));
        SetField(*lobby, "_settingsForm", engine::Ref<SettingsForm>(settingsForm));
        opened.Subscribe(EmptyHandler::Of<&ChannelCount::Heard>(&openedCount));
        closed.Subscribe(EmptyHandler::Of<&ChannelCount::Heard>(&closedCount));
    }

    FixedStageNumber stageNumber;
    // Derived members are destroyed before the base class's engine, so the channels would go
    // before the scene if TearDown did not clear it first.
    TorvaneInt::EventSystem::StringEvent languageChannel;
    TorvaneInt::EventSystem::EmptyEvent opened, closed;
    ChannelCount openedCount, closedCount;
    toolkit::AlphaTweener* transition = nullptr;
    engine::SceneObject* previewParent = nullptr;
    toolkit::Label* stageName = nullptr;
    engine::SceneObject* comingSoon = nullptr;
    StagesGlobalProgress* dots = nullptr;
    SettingsForm* settingsForm = nullptr;
    LobbyScreen* lobby = nullptr;
};

struct StageCase {
    int stage;
    const char* name;
    bool comingSoon;
};

TEST_F(LobbyScreenTest, ShowsTheStageNameAndComingSoonOnlyOnTheLastStage) {
    const StageCase cases[] = {
        {.stage = 1, .name = "Meadow, stage 1", .comingSoon = false},
        {.stage = 2, .name = "Ford, stage 2", .comingSoon = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        stageNumber.value = c.stage;
        // The name, the notice and the preview are checked with no frame run in between, so Open()
        // has to set them at once and not when the opening time ends.
        lobby->Open();
        EXPECT_EQ(stageName->text(), c.name);
        EXPECT_EQ(comingSoon->IsActiveSelf(), c.comingSoon);
        ASSERT_NE(lobby->StagePreview(), nullptr);
        // Compared by name key, because the preview is an object of its own under the preview
        // parent and not the catalogue's template.
        EXPECT_EQ(lobby->StagePreview()->GetComponent<StageInfo>()->NameKey(),
                  StagesDataBase::Get<StageInfo>(c.stage)->NameKey());
        EXPECT_EQ(lobby->StagePreview()->transform().parent(), &previewParent->transform());
        EXPECT_EQ(lobby->StagePreview()->transform().position(), (engine::Vector3{5, 0, 0}))
            << "the preview keeps its own world placement";
        // Longer than the opening of about 0.3 s, so that Close() meets a fully open screen; the
        // second after it covers the closing of about 0.8 s, so that the next Open() is not
        // ignored.
        RunSeconds(0.5);
        lobby->Close();
        RunSeconds(1);
    }
    EXPECT_EQ(previewParent->transform().childCount(), 1) << "opening again replaces the previous preview";
}

TEST_F(LobbyScreenTest, OpensAfterItsOpeningTimeAndClosesBehindTheCoverHalfWay) {
    lobby->Open();
    lobby->Open();
    EXPECT_TRUE(lobby->sceneObject().IsActiveSelf());
    // Each moment is bracketed by a check one frame before it and one frame after: 17 frames are
    // too early, 19 are enough, and frame 18, exactly 0.3 s, is left unchecked because summed
    // frame times may fall on either side of it.
    engine.RunFrames(17);  // 0.283 s
    EXPECT_EQ(openedCount.count, 0);
    engine.RunFrames(2);  // 0.317 s
    EXPECT_EQ(openedCount.count, 1) << "the second open while opening is ignored";
    EXPECT_EQ(openedCount.last, lobby);

    lobby->Close();
    // Must neither restart the closing nor raise a second close event; the count of 1 at the end
    // proves the latter.
    lobby->Close();
    // Frames now count from Close(): the cover appears at about 0.4 s, between frames 23 and 25,
    // and the screen hides at about 0.8 s, between frames 47 and 49, halfway through the cover's
    // run or later.
    engine.RunFrames(23);  // 0.383 s
    EXPECT_FALSE(transition->sceneObject().IsActiveSelf());
    engine.RunFrames(2);  // 0.417 s
    EXPECT_TRUE(transition->sceneObject().IsActiveSelf());
    EXPECT_TRUE(transition->IsEnabled());
    EXPECT_GT(transition->progress(), 0) << "played forward from its beginning";
    EXPECT_LT(transition->progress(), 0.1f);
    engine.RunFrames(22);  // 0.783 s
    EXPECT_TRUE(lobby->sceneObject().IsActiveSelf());
    engine.RunFrames(2);  // 0.817 s
    EXPECT_FALSE(lobby->sceneObject().IsActiveSelf());
    EXPECT_EQ(closedCount.count, 1);
    EXPECT_EQ(closedCount.last, lobby);

    lobby->Open();
    EXPECT_TRUE(lobby->sceneObject().IsActiveSelf()) << "a closed screen opens again";
}

TEST_F(LobbyScreenTest, TheLanguageSwitchRewritesTheStageNameAtOnceWhileTheLobbyIsOpen) {
    lobby->Open();
    settingsForm->Open();
    EXPECT_EQ(stageName->text(), "Meadow, stage 1");
    // Goes from EN to RU; the settings raise the shared channel and the open lobby rewrites its
    // label without a frame passing.
    settingsForm->SwitchLanguage();
    EXPECT_EQ(stageName->text(), "Луг, этап 1");

    lobby->Close();
    EXPECT_TRUE(settingsForm->sceneObject().IsActiveSelf()) << "the form slides out first";
    RunSeconds(1);
    EXPECT_FALSE(settingsForm->sceneObject().IsActiveSelf()) << "closing the lobby closed the form";
    // A lobby still subscribed would turn the label back into "Meadow, stage 1", so the unchanged
    // Russian text shows that closing unsubscribed it.
    Settings::SetLanguage("EN");
    EXPECT_EQ(stageName->text(), "Луг, этап 1") << "a closed lobby no longer hears the language";
}

// Both `filled` and `pulsing` go by dot index from 0, while `stage` counts from 1. Stage 7 is the
// second of the group 6 to 10: (7 - 1) % 5 = 1, so dots 0 and 1 are filled and dot 1 pulses. Stage
// 10 gives 4, a full row and not an empty new one.
struct DotsCase {
    int stage;
    std::array<bool, 5> filled;
    int pulsing;
};

TEST(StagesGlobalProgressTest, FillsTheGroupOfFiveUpToTheStageAndPulsesItsDot) {
    const DotsCase cases[] = {
        {.stage = 1, .filled = {true, false, false, false, false}, .pulsing = 0},
        {.stage = 5, .filled = {true, true, true, true, true}, .pulsing = 4},
        {.stage = 7, .filled = {true, true, false, false, false}, .pulsing = 1},
        {.stage = 10, .filled = {true, true, true, true, true}, .pulsing = 4},
    };
    // There is no fixture here, so the component types are registered by hand before the engine
    // creates objects that use them.
    toolkit::RegisterWidgetTypes(engine::TypeRegistry::Instance());
    RegisterScreenTypes(engine::TypeRegistry::Instance());
    engine::Engine engine;
    StagesGlobalProgress& progress = Dots(engine.world(), nullptr);
    const auto& row = progress.transform();
    // One row goes through all cases in turn, so the step from stage 5 to 7 also checks that dots
    // 2 to 4 are emptied and that the pulse on dot 4 is switched off.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        progress.Set(c.stage);
        for (int i = 0; i < 5; ++i) {
            const engine::SceneObject& dot = row.GetChild(i)->sceneObject();
            // No frame has run since Set(), so the pulsing dot has not begun to change and must
            // show the full filled colour.
            EXPECT_EQ(dot.GetComponent<toolkit::Sprite>()->GetColor(),
                      c.filled[static_cast<std::size_t>(i)] ? kFilled : kEmpty)
                << "dot " << i;
            EXPECT_EQ(dot.GetComponent<toolkit::ColorTweener>()->IsEnabled(), i == c.pulsing) << "dot " << i;
        }
    }
}

}  // namespace
}  // namespace Project_Karvold::UI::testing
