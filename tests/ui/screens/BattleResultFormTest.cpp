/*
 * Checks the form shown when a battle ends: the result label and its colour, the matching effect,
 * the battle's figures, and the order of blur, sliding elements and closing. SetUp fills the
 * form's fields while its object is inactive and leaves it so, since Open is what shows it. The
 * tests open the form with a result, step by frames or seconds and read the widgets, then close it
 * and let the closing run out before opening it again. The time format is tested on its own,
 * without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "game/battle/Battle.h"
#include "game/data/GameEnums.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/BlurEffect.h"
#include "platform/engine/effects/EffectsTypes.h"
#include "platform/engine/effects/ParticleEmitter.h"
#include "platform/ui/widgets/Label.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/screens/BattleResultForm.h"
#include "ui/screens/BattleScreen.h"
#include "ui/screens/UIBattleController.h"

namespace Project_Karvold::UI::testing {
namespace {

// A result form over a blur, with a victory and a defeat effect, a colour for victory and one for defeat, one
// sliding element of its own and one of the battle screen; leaving it hands over to a battle flow whose battle
// screen is a bare one. That change stops, logged, at the missing battle controller, after all the form does.
class BattleResultFormTest : public ScreenFixture {
protected:
    static constexpr engine::Color kGold{1, 0.8f, 0.2f, 1};
    static constexpr engine::Color kRed{0.9f, 0.1f, 0.1f, 1};

    void SetUp() override {
        ScreenFixture::SetUp();
        engine::RegisterEffectsTypes(engine::TypeRegistry::Instance());
        blur = &world.CreateSceneObject("Camera").AddComponent<engine::BlurEffect>();
        // Starts disabled, so a blur found enabled after Open was switched on by the form.
        blur->SetEnabled(false);
        victoryVfx = &Effect("Victory");
        defeatVfx = &Effect("Defeat");

        battleScreen = &Inactive("BattleScreen").AddComponent<BattleScreen>();
        battleScreen->sceneObject().SetActive(true);
        hudElement = &MovingElement("Hud", &battleScreen->sceneObject(), {0, 300, 0}, {0, 200, 0});
        // The HUD element heads for its finish beforehand, so a direction of ToBegining after Open
        // shows that the form turned it round.
        hudElement->ToFinish(true);
        engine::SceneObject& flowObject = Inactive("Flow");
        flow = &flowObject.AddComponent<UIBattleController>();
        SetField(*flow, "_battleScreen", engine::Ref<BattleScreen>(battleScreen));
        flowObject.SetActive(true);

        engine::SceneObject& object = Inactive("ResultForm");
        label = &world.CreateSceneObject("Result", &object.transform()).AddComponent<toolkit::Label>();
        formElement = &MovingElement("Continue", &object, {0, -400, 0}, {0, -200, 0});
        form = &object.AddComponent<BattleResultForm>();
        SetField(*form, "_blur", engine::Ref<engine::BlurEffect>(blur));
        SetField(*form, "_result", engine::Ref<toolkit::Label>(label));
        SetField(*form, "_victoryVFX", engine::Ref<engine::ParticleEmitter>(victoryVfx));
        SetField(*form, "_defeatVFX", engine::Ref<engine::ParticleEmitter>(defeatVfx));
        SetField(*form, "_fromsMovingObjects", std::vector<engine::Ref<UIMovingObject>>{formElement});
        SetField(*form, "_battleScreenMovingObjects", std::vector<engine::Ref<UIMovingObject>>{hudElement});
        SetField(*form, "_uiBattleController", engine::Ref<UIBattleController>(flow));
    }

    // Makes an inactive effect that does not start by itself. With play-on-create off, activating
    // the object is not enough, so isPlaying shows that the form started it.
    engine::ParticleEmitter& Effect(const char* name) {
        engine::SceneObject& object = Inactive(name);
        auto& system = object.AddComponent<engine::ParticleEmitter>();
        system.SetPlayOnCreate(false);
        return system;
    }
    // Gives the form a fresh colour list and replaces the one before, so an empty call leaves it
    // with no entries. The entry objects of earlier calls stay under the form but are no longer in
    // its list. It needs the form and can be called only after SetUp.
    void Colors(std::initializer_list<std::pair<BattleResults, engine::Color>> entries) {
        std::vector<engine::Ref<ResultLabelColor>> colors;
        for (const auto& [result, color] : entries) {
            auto& entry = world.CreateSceneObject("Color", &form->transform()).AddComponent<ResultLabelColor>();
            SetField(entry, "_result", result);
            SetField(entry, "_labelColor", color);
            colors.emplace_back(&entry);
        }
        SetField(*form, "_resultColors", colors);
    }

    engine::BlurEffect* blur = nullptr;
    engine::ParticleEmitter* victoryVfx = nullptr;
    engine::ParticleEmitter* defeatVfx = nullptr;
    BattleScreen* battleScreen = nullptr;
    UIMovingObject* hudElement = nullptr;
    UIBattleController* flow = nullptr;
    toolkit::Label* label = nullptr;
    UIMovingObject* formElement = nullptr;
    BattleResultForm* form = nullptr;
};

// Compares channel by channel with float tolerance, so a failure names the channel that is off,
// and the text says which case it was.
void ExpectColor(engine::Color actual, engine::Color expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.r, expected.r) << what;
    EXPECT_FLOAT_EQ(actual.g, expected.g) << what;
    EXPECT_FLOAT_EQ(actual.b, expected.b) << what;
    EXPECT_FLOAT_EQ(actual.a, expected.a) << what;
}

TEST_F(BattleResultFormTest, NamesTheResultInItsColourAndPlaysItsEffect) {
    struct Case {
        const char* name;
        BattleResults result;
        bool colored;  // both results have a colour entry; else none has
        const char* key;
        engine::Color color;
        bool victoryPlays;
    };
    const Case cases[] = {
        {.name = "victory",
         .result = BattleResults::Victory,
         .colored = true,
         .key = "victory",
         .color = kGold,
         .victoryPlays = true},
        {.name = "defeat",
         .result = BattleResults::Defeat,
         .colored = true,
         .key = "defeat",
         .color = kRed,
         .victoryPlays = false},
        {.name = "no entry",
         .result = BattleResults::Defeat,
         .colored = false,
         .key = "defeat",
         .color = {0, 0, 0, 0},
         .victoryPlays = false},
    };
    for (const Case& c : cases) {
        // Defeat stands first in the list, so a lookup that simply took the first entry would fail
        // the victory case.
        if (c.colored)
            Colors({{BattleResults::Defeat, kRed}, {BattleResults::Victory, kGold}});
        else
            Colors({});
        form->Open(c.result);
        // The effect starts on the seventh frame after Open; eight frames are just past it.
        engine.RunFrames(8);
        EXPECT_EQ(label->key(), c.key) << c.name;
        ExpectColor(label->GetColor(), c.color, c.name);
        engine::ParticleEmitter& played = c.victoryPlays ? *victoryVfx : *defeatVfx;
        // The other effect must stay hidden. From the second case on, this also shows that nothing
        // is left over from the round before.
        engine::ParticleEmitter& idle = c.victoryPlays ? *defeatVfx : *victoryVfx;
        EXPECT_TRUE(played.sceneObject().IsActiveSelf() && played.isPlaying()) << c.name;
        EXPECT_FALSE(idle.sceneObject().IsActiveSelf()) << c.name;
        form->Close();
        EXPECT_FALSE(played.sceneObject().IsActiveSelf()) << c.name << ": the effect goes with the form";
        // Closing takes seven more frames before the form's object goes inactive; half a second
        // covers them.
        RunSeconds(0.5);
        // Stops the test here, because a form that is still open ignores the next Open and the
        // later cases would check the old result.
        ASSERT_FALSE(form->sceneObject().IsActiveSelf()) << c.name;
        // Leaving the form closes the battle screen too, so it is brought back for the next case.
        battleScreen->sceneObject().SetActive(true);
    }
}

// The labels show the battle's figures as they stand when the form opens: each opening reads them again.
TEST_F(BattleResultFormTest, ShowsTheBattlesFiguresAsTheFinishLeftThem) {
    Battle battle;
    toolkit::Label* figures[3];
    for (toolkit::Label*& figure : figures)
        figure = &world.CreateSceneObject("Figure", &form->transform()).AddComponent<toolkit::Label>();
    // The other tests leave the battle and the three figure labels unset and still open the form,
    // so it has to work without them.
    SetField<Battle*>(*form, "_battle", &battle);
    SetField(*form, "_time", engine::Ref<toolkit::Label>(figures[0]));
    SetField(*form, "_unitsSent", engine::Ref<toolkit::Label>(figures[1]));
    SetField(*form, "_unitsLeft", engine::Ref<toolkit::Label>(figures[2]));

    for (int sent = 0; sent < 53; ++sent)
        battle.CountSpawn();
    // 65.9 s is one minute and 5.9 s, shown as 1:05 because the fraction is cut and not rounded.
    battle.CountFinish(65.9, 12);
    form->Open(BattleResults::Victory);
    EXPECT_EQ(figures[0]->text(), "1:05");
    EXPECT_EQ(figures[1]->text(), "53");
    EXPECT_EQ(figures[2]->text(), "12");
    form->Close();
    RunSeconds(0.5);

    // The spawn count carries on from 53 to 54, while the second finish replaces the time and the
    // units left.
    battle.CountSpawn();
    battle.CountFinish(7, 0);
    form->Open(BattleResults::Defeat);
    EXPECT_EQ(figures[0]->text(), "0:07");
    EXPECT_EQ(figures[1]->text(), "54");
    EXPECT_EQ(figures[2]->text(), "0");
}

// Fractions are cut, so 59.99 stays at 0:59, and minutes run on past an hour, so 3600 gives 60:00.
// Negative values and NaN give 0:00. Infinity gives the upper limit, 1439:59, which is 86399 s or
// one second short of a day.
TEST(BattleResultFormTime, IsMinutesAndWholeSeconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {.seconds = 0, .text = "0:00"},
        {.seconds = 59.99, .text = "0:59"},
        {.seconds = 60, .text = "1:00"},
        {.seconds = 605.5, .text = "10:05"},
        {.seconds = 3600, .text = "60:00"},
        {.seconds = -3, .text = "0:00"},
        {.seconds = std::nan(""), .text = "0:00"},
        {.seconds = std::numeric_limits<double>::infinity(), .text = "1439:59"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BattleResultForm::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(BattleResultFormTest, BlurRisesSevenFramesBeforeTheFormAndFallsSevenBeforeTheWayBack) {
    TorvaneInt::EventSystem::EmptyEvent formClosed;
    ChannelCount closed;
    // Counts how often the form raises its close channel; the checks below expect exactly one.
    formClosed.Subscribe(TorvaneInt::EventSystem::EmptyEvent::Handler::Of<&ChannelCount::Heard>(&closed));
    SetField(*form, "_onFormClose", &formClosed);
    form->Open(BattleResults::Victory);
    EXPECT_TRUE(blur->IsEnabled());
    EXPECT_FLOAT_EQ(blur->amount(), 0);
    EXPECT_EQ(hudElement->Direction(), Directions::ToBegining) << "the HUD slides out at once";
    // Six frames pass with the blur still below its full amount, and the checks after the loop
    // show that neither the effect nor the form's element has started.
    for (int frame = 1; frame < 7; ++frame) {
        engine.RunFrame();
        EXPECT_LT(blur->amount(), BattleResultForm::BLUR_AMOUNT) << "frame " << frame;
    }
    EXPECT_FALSE(victoryVfx->sceneObject().IsActiveSelf());
    EXPECT_NE(formElement->Direction(), Directions::ToFinish);
    // The seventh frame is the turning point: the blur reaches its amount, and in the same frame
    // the effect plays and the element starts to slide in.
    engine.RunFrame();
    EXPECT_NEAR(blur->amount(), 1.05f, 1e-5f) << "after seven frames";
    EXPECT_TRUE(victoryVfx->isPlaying());
    EXPECT_EQ(formElement->Direction(), Directions::ToFinish);

    // Asks for the other result, so an opening that was not ignored would change the label's key.
    form->Open(BattleResults::Defeat);
    EXPECT_EQ(label->key(), "victory") << "a second opening is ignored";
    RunSeconds(0.3);  // the form's element lands

    form->Close();
    EXPECT_FALSE(blur->IsEnabled()) << "the picture is sharp at once";
    EXPECT_EQ(formElement->Direction(), Directions::ToBegining);
    // The blur is already disabled, but its amount still counts down, and the rest of the closing
    // waits for it.
    for (int frame = 1; frame < 7; ++frame) {
        engine.RunFrame();
        EXPECT_GT(blur->amount(), 0) << "frame " << frame;
        EXPECT_FALSE(battleScreen->IsClosing()) << "frame " << frame;
    }
    engine.RunFrame();
    EXPECT_NEAR(blur->amount(), 0, 1e-5f) << "after seven frames";
    EXPECT_TRUE(battleScreen->IsClosing()) << "only now the way back to the lobby begins";
    // Hiding the form, raising the close channel and closing the battle screen all fall in this
    // seventh frame.
    EXPECT_FALSE(form->sceneObject().IsActiveSelf());
    EXPECT_EQ(closed.count, 1);
    form->Close();
    engine.RunFrames(3);
    EXPECT_EQ(closed.count, 1) << "a close of the hidden form is ignored";
    // Removes the subscription with a handler built from the same method and counter, before the
    // counter goes out of scope.
    formClosed.Unsubscribe(TorvaneInt::EventSystem::EmptyEvent::Handler::Of<&ChannelCount::Heard>(&closed));
}

}  // namespace
}  // namespace Project_Karvold::UI::testing
