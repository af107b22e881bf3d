/*
 * Checks three widgets on scene objects built by hand: the battle bar's unit selectors, the lobby
 * view of a locked unit and the pulsing reinforcements number. Private fields are filled with
 * SetField while the widget's object is inactive, and activating it afterwards starts the widget
 * with its references in place. The stage number, the reinforcements and the selected unit are
 * fixture members that the widgets reach by pointer, so a test changes them directly and reads the
 * effect on sprites, labels and locks.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/data/PlayerSelectedUnit.h"
#include "game/data/Reinforcements.h"
#include "game/data/UnitInfo.h"
#include "platform/ui/tween/ColorTweener.h"
#include "platform/ui/tween/ScaleTweener.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/Sprite.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/screens/UIReinforcementLabel.h"
#include "ui/screens/UIUnitBattleSelector.h"
#include "ui/screens/UIUnitLobbyView.h"

namespace Project_Karvold::UI::testing {
namespace {

class UnitWidgetsTest : public ScreenFixture {
protected:
    // Makes a unit whose key serves both as template name and as name key. Units made here share
    // the fixture's stageNumber, so one write to its value can lock or unlock several of them at
    // once.
    UnitInfo& Unit(const std::string& key, int unlockStage) {
        engine::SceneObject& unit = world.CreateTemplateObject(key);
        auto& info = unit.AddComponent<UnitInfo>();
        SetField(info, "_nameKey", key);
        SetField(info, "_unlockStage", unlockStage);
        SetField<PlayerStageNumber*>(info, "_stageNumber", &stageNumber);
        return info;
    }

    FixedStageNumber stageNumber;
    Reinforcements reinforcements;
};

// Three selectors in a row, with SWORD as the default unit. At stage 2, SWORD (stage 1) and BOW
// (stage 2) are unlocked and SPEAR (stage 3) is locked, so entries 0, 1 and 2 start out selected,
// locked and unlocked.
class UnitBarTest : public UnitWidgetsTest {
protected:
    void SetUp() override {
        UnitWidgetsTest::SetUp();
        stageNumber.value = 2;
        UnitInfo* units[] = {&Unit("SWORD", 1), &Unit("SPEAR", 3), &Unit("BOW", 2)};
        SetField(selected, "_defaultUnit", engine::Ref<UnitInfo>(units[0]));
        bar = &Inactive("Bar");
        frame = &world.CreateSceneObject("Frame");
        for (std::size_t i = 0; i < 3; ++i) {
            engine::SceneObject& entry = world.CreateSceneObject("Entry" + std::to_string(i), &bar->transform());
            // Entries stand 100 apart, so the frame's x tells which one it surrounds: 200 means
            // entry 2.
            entry.transform().SetLocalPosition({100.0f * static_cast<float>(i), 0, 0});
            engine::SceneObject& icon = world.CreateSceneObject("Icon", &entry.transform());
            icons[i] = &icon.AddComponent<toolkit::Sprite>();
            // The button shares the icon's object, which is how ButtonOf finds it again from the
            // sprite.
            auto& button = icon.AddComponent<toolkit::Button>();
            locks[i] = &world.CreateSceneObject("Lock", &entry.transform());
            auto& selector = entry.AddComponent<UIUnitBattleSelector>();
            SetField(selector, "_unit", engine::Ref<UnitInfo>(units[i]));
            SetField(selector, "_icon", engine::Ref<toolkit::Sprite>(icons[i]));
            SetField(selector, "_lock", engine::Ref<engine::SceneObject>(locks[i]));
            // One frame for the three selectors: the selected entry brings it to its own place.
            SetField(selector, "_selectionBorders", engine::Ref<engine::SceneObject>(frame));
            SetField<PlayerSelectedUnit*>(selector, "_selectedUnit", &selected);
            // Bound by method name to the entry, since the selector sits on the icon's parent and
            // not beside the button.
            button.AddBinding(entry, "Select");
        }
        // Comes last, because the selectors take their first look on activation and need their
        // fields by then.
        bar->SetActive(true);
    }
    toolkit::Button& ButtonOf(std::size_t i) const { return *icons[i]->GetComponent<toolkit::Button>(); }
    // Compares the icon's present colour and the button's colour for four states; a state left
    // with another colour would repaint the icon on the next hover or press.
    void ExpectLook(std::size_t i, engine::Color color) const {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(icons[i]->GetColor(), color);
        for (auto state : {toolkit::ButtonState::Normal, toolkit::ButtonState::Hover, toolkit::ButtonState::Pressed,
                           toolkit::ButtonState::Disabled})
            EXPECT_EQ(ButtonOf(i).color(state), color) << "touching the icon keeps its colour";
    }

    PlayerSelectedUnit selected;
    engine::SceneObject* bar = nullptr;
    engine::SceneObject* frame = nullptr;
    std::array<toolkit::Sprite*, 3> icons{};
    std::array<engine::SceneObject*, 3> locks{};
};

TEST_F(UnitBarTest, ALockedEntryIsDimmedShowsItsLockAndIgnoresTaps) {
    ExpectLook(0, UIUnitBattleSelector::selectedColor);
    ExpectLook(1, UIUnitBattleSelector::lockedColor);
    ExpectLook(2, UIUnitBattleSelector::unlockedColor);
    EXPECT_FALSE(locks[0]->IsActiveSelf());
    EXPECT_TRUE(locks[1]->IsActiveSelf());
    EXPECT_FALSE(locks[2]->IsActiveSelf());
    EXPECT_EQ(frame->transform().position(), (engine::Vector3{0, 0, 0}));

    // The click itself is delivered; it is the selector that has to turn it down, leaving both the
    // selection and the dimmed look as they were.
    ButtonOf(1).Click();
    EXPECT_EQ(selected.Current(), "SWORD");
    ExpectLook(1, UIUnitBattleSelector::lockedColor);
}

TEST_F(UnitBarTest, TappingAnEntryLightsAndFramesItDimsThePreviousAndTheNextBattleHasTheDefault) {
    ButtonOf(2).Click();
    EXPECT_EQ(selected.Current(), "BOW");
    ExpectLook(2, UIUnitBattleSelector::selectedColor);
    // Entry 0 was not touched: it has to learn from the shared selection that it is no longer the
    // chosen one.
    ExpectLook(0, UIUnitBattleSelector::unlockedColor);
    EXPECT_EQ(frame->transform().position(), (engine::Vector3{200, 0, 0}));

    bar->SetActive(false);
    EXPECT_EQ(selected.Current(), "SWORD") << "closing the battle screen puts the default back";
    // Activation must read the selection again, as the default came back while the bar was closed.
    bar->SetActive(true);
    ExpectLook(0, UIUnitBattleSelector::selectedColor);
    ExpectLook(2, UIUnitBattleSelector::unlockedColor);
    EXPECT_EQ(frame->transform().position(), (engine::Vector3{0, 0, 0}));
}

TEST_F(UnitWidgetsTest, ALockedUnitsLobbyViewNamesItsUnlockStageInTheCurrentLanguage) {
    UnitInfo& spear = Unit("SPEAR", 3);
    TorvaneInt::EventSystem::StringEvent languageChannel;
    // The figure is an object apart from the view, because the two are shown in opposite cases:
    // the view while the unit is locked, the figure once it is unlocked.
    engine::SceneObject& figure = world.CreateSceneObject("SpearFigure");
    engine::SceneObject& object = Inactive("SpearView");
    auto& label = object.AddComponent<toolkit::Label>();
    auto& view = object.AddComponent<UIUnitLobbyView>();
    SetField(view, "_unit", engine::Ref<UnitInfo>(&spear));
    SetField(view, "_unitOnScene", engine::Ref<engine::SceneObject>(&figure));
    SetField(view, "_unlockLvLabel", engine::Ref<toolkit::Label>(&label));
    SetField<TorvaneInt::EventSystem::StringEvent*>(view, "_onChangeLocalization", &languageChannel);

    // One stage short of the 3 that SPEAR needs.
    stageNumber.value = 2;
    object.SetActive(true);
    EXPECT_FALSE(figure.IsActiveSelf());
    EXPECT_EQ(label.text(), "From stage 3");
    // The language is switched before the channel fires, so the view finds the new language when
    // it rebuilds its text.
    toolkit::Localization::SetLanguage("RU");
    languageChannel.Invoke(nullptr, "RU");
    EXPECT_EQ(label.text(), "С этапа 3");

    // The stage changes while the view is off; the next activation has to notice that 3 has
    // reached the unlock stage, show the figure and switch the view's own object off.
    object.SetActive(false);
    stageNumber.value = 3;
    object.SetActive(true);
    EXPECT_TRUE(figure.IsActiveSelf());
    EXPECT_FALSE(object.IsActiveSelf()) << "the label hides for good";
}

struct PulseCase {
    const char* name;
    int from, to;
    bool pulses;
};

// The rule is "not lower than before": 4 to 5 and 5 to 5 pulse, 5 to 4 does not.
TEST_F(UnitWidgetsTest, TheReinforcementsNumberPulsesUnlessTheCountFalls) {
    const PulseCase cases[] = {
        {.name = "rises", .from = 4, .to = 5, .pulses = true},
        {.name = "set again", .from = 5, .to = 5, .pulses = true},
        {.name = "falls", .from = 5, .to = 4, .pulses = false},
    };
    // The tweeners' start values. They differ from the resting scale and colour of 1, so finding
    // them on the object shows that a tween has begun.
    constexpr engine::Vector3 kBig{1.5f, 1.5f, 1};
    constexpr engine::Color kFlash{1, 0.2f, 0.2f, 1};
    engine::SceneObject& object = Inactive("ReinforcementsValue");
    auto& label = object.AddComponent<toolkit::Label>();
    auto& scale = object.AddComponent<toolkit::ScaleTweener>();
    scale.SetFrom(kBig);
    auto& color = object.AddComponent<toolkit::ColorTweener>();
    color.SetFrom(kFlash);
    auto& pulse = object.AddComponent<UIReinforcementLabel>();
    SetField<Reinforcements*>(pulse, "_reinforcements", &reinforcements);
    SetField(pulse, "_label", engine::Ref<toolkit::Label>(&label));
    SetField(pulse, "_tweenScale", engine::Ref<toolkit::ScaleTweener>(&scale));
    SetField(pulse, "_tweenColor", engine::Ref<toolkit::ColorTweener>(&color));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting count is written while the label is off, and the tweeners, scale and colour
        // are put to rest after activation. What shows after the second write therefore comes from
        // that write alone.
        object.SetActive(false);
        reinforcements.SetCurrent(c.from);
        object.SetActive(true);
        scale.SetEnabled(false);
        color.SetEnabled(false);
        object.transform().SetLocalScale({1, 1, 1});
        label.SetColor({1, 1, 1, 1});

        reinforcements.SetCurrent(c.to);
        // No frame runs between the write and these checks, so a started tween must already have
        // put its start value on the object.
        EXPECT_EQ(scale.IsEnabled(), c.pulses);
        EXPECT_EQ(color.IsEnabled(), c.pulses);
        EXPECT_EQ(object.transform().localScale(), (c.pulses ? kBig : engine::Vector3{1, 1, 1}));
        EXPECT_EQ(label.GetColor(), (c.pulses ? kFlash : engine::Color{1, 1, 1, 1}));
    }
}

}  // namespace
}  // namespace Project_Karvold::UI::testing
