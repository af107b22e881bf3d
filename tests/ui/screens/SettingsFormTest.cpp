/*
 * Checks how the settings form slides its elements in and out, when its button comes back, and how
 * its toggles and language switch act on the stored settings. The fixture builds three sliding
 * elements and two icon buttons under one inactive object, with the settings button outside it so
 * that it stays when the form hides. Tests call the form directly, then read directions and
 * durations at once and later states after a counted number of frames.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Sprite.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/screens/SettingsForm.h"

namespace Project_Karvold::UI::testing {
namespace {

class SettingsFormTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Its finish, y = 300, is the resting place and its start, y = 500, the place it leaves
        // for, so opening the form sends it ToBegining and closing sends it ToFinish.
        settingsButton = &MovingElement("SettingsButton", nullptr, {600, 500, 0}, {600, 300, 0}, 0.1f);
        settingsButton->ToFinish(true);
        engine::SceneObject& object = Inactive("Settings");
        // No field hands these to the form; being children of its object is the only link, and
        // their creation order is the order of the cascade.
        for (int i = 0; i < 3; ++i)
            elements[static_cast<std::size_t>(i)] =
                &MovingElement("Element" + std::to_string(i), &object, {-900, 0, 0}, {0, 0, 0});
        sound = &Icon("Sound", object);
        music = &Icon("Music", object);
        form = &object.AddComponent<SettingsForm>();
        SetField(*form, "_settingsButton", engine::Ref<UIMovingObject>(settingsButton));
        SetField(*form, "_sound", engine::Ref<toolkit::Sprite>(sound));
        SetField(*form, "_music", engine::Ref<toolkit::Sprite>(music));
        SetField<TorvaneInt::EventSystem::EmptyEvent*>(*form, "_onFormClose", &formClosed);
        formClosed.Subscribe(TorvaneInt::EventSystem::EmptyEvent::Handler::Of<&ChannelCount::Heard>(&closedCount));
    }
    toolkit::Sprite& Icon(const std::string& name, engine::SceneObject& parent) {
        engine::SceneObject& object = world.CreateSceneObject(name, &parent.transform());
        auto& sprite = object.AddComponent<toolkit::Sprite>();
        // The toggle test reads the icon back from this button as well as from the sprite.
        object.AddComponent<toolkit::Button>();
        return sprite;
    }
    std::array<float, 3> Durations() const {
        return {elements[0]->Duration(), elements[1]->Duration(), elements[2]->Duration()};
    }

    UIMovingObject* settingsButton = nullptr;
    std::array<UIMovingObject*, 3> elements{};
    toolkit::Sprite* sound = nullptr;
    toolkit::Sprite* music = nullptr;
    SettingsForm* form = nullptr;
    TorvaneInt::EventSystem::EmptyEvent formClosed;
    ChannelCount closedCount;
};

TEST_F(SettingsFormTest, ElementsArriveInTurnAndLeaveInReverseThenTheButtonReturnsAndTheFormHides) {
    form->Open();
    EXPECT_TRUE(form->sceneObject().IsActiveSelf());
    // All elements start together, and their durations make the cascade: 0.2 s plus 0.1 s per
    // index on the way in. On the way out the order turns round, so element 2 takes 0.2 s and
    // element 0 takes 0.4 s.
    EXPECT_EQ(Durations(), (std::array<float, 3>{0.2f, 0.3f, 0.4f}));
    for (const UIMovingObject* element : elements)
        EXPECT_EQ(element->Direction(), Directions::ToFinish);
    EXPECT_EQ(settingsButton->Direction(), Directions::ToBegining) << "the settings button slides away";
    // Outlasts the longest slide of 0.4 s and the button's 0.1 s, so the button is at rest, with
    // direction None, when the closing is checked.
    RunSeconds(1);

    form->Close();
    form->Close();
    EXPECT_EQ(Durations(), (std::array<float, 3>{0.4f, 0.3f, 0.2f})) << "the last element leaves first";
    for (const UIMovingObject* element : elements)
        EXPECT_EQ(element->Direction(), Directions::ToBegining);

    // The longest closing slide is 0.4 s. The button is expected back at half of that, 0.2 s,
    // between frames 11 and 13, and the form hides at its end, between frames 23 and 25.
    engine.RunFrames(11);  // 0.183 s
    EXPECT_EQ(settingsButton->Direction(), Directions::None);
    engine.RunFrames(2);  // 0.217 s: half the longest duration
    EXPECT_EQ(settingsButton->Direction(), Directions::ToFinish);
    EXPECT_TRUE(form->sceneObject().IsActiveSelf());
    engine.RunFrames(10);  // 0.383 s
    EXPECT_TRUE(form->sceneObject().IsActiveSelf());
    engine.RunFrames(2);  // 0.417 s
    EXPECT_FALSE(form->sceneObject().IsActiveSelf());
    EXPECT_EQ(closedCount.count, 1) << "the second close during the closing is ignored";

    form->Open();
    EXPECT_EQ(Durations(), (std::array<float, 3>{0.2f, 0.3f, 0.4f})) << "the cascade is set afresh each time";
}

struct ToggleCase {
    const char* name;
    bool isSound;  // else music
    std::string_view on, off;
};

TEST_F(SettingsFormTest, TogglesShowTheirIconOnTheSpriteAndEveryButtonState) {
    const ToggleCase cases[] = {
        {.name = "sound", .isSound = true, .on = SettingsForm::SOUND_ON_ICON, .off = SettingsForm::SOUND_OFF_ICON},
        {.name = "music", .isSound = false, .on = SettingsForm::MUSIC_ON_ICON, .off = SettingsForm::MUSIC_OFF_ICON},
    };
    form->Open();
    // Each setting is expected to be on at the start, as the fixture drops loaded settings and
    // points the preferences at a temporary folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toolkit::Sprite& icon = c.isSound ? *sound : *music;
        const auto* button = icon.GetComponent<toolkit::Button>();
        EXPECT_EQ(icon.spriteName(), c.on);
        c.isSound ? form->SwitchSound() : form->SwitchMusic();
        EXPECT_FALSE(c.isSound ? Settings::Sound() : Settings::Music());
        EXPECT_EQ(icon.spriteName(), c.off);
        // The button keeps a sprite name for each state apart from the sprite's own, so an icon
        // changed on the sprite alone would fail here.
        for (auto state : {toolkit::ButtonState::Normal, toolkit::ButtonState::Hover, toolkit::ButtonState::Pressed,
                           toolkit::ButtonState::Disabled})
            EXPECT_EQ(button->spriteName(state), c.off);
        c.isSound ? form->SwitchSound() : form->SwitchMusic();
        EXPECT_TRUE(c.isSound ? Settings::Sound() : Settings::Music());
        EXPECT_EQ(icon.spriteName(), c.on);
    }
}

TEST_F(SettingsFormTest, TheLanguageSwitchAlternatesBetweenTwoLanguages) {
    // Starting from RU makes EN the first result; the third switch shows that the pair goes round.
    Settings::SetLanguage("RU");
    form->Open();
    const char* expected[] = {"EN", "RU", "EN"};
    for (const char* language : expected) {
        form->SwitchLanguage();
        EXPECT_EQ(Settings::Language(), language);
        // The stored setting and the language the labels are read in are separate values and have
        // to change together.
        EXPECT_EQ(toolkit::Localization::Language(), language);
    }
}

}  // namespace
}  // namespace Project_Karvold::UI::testing
