/*
 * Exercises a tab's selection, painting, recolouring and index on a tab that belongs to no form.
 * SetUp builds the objects, fills the tab's fields by name while its object is inactive, and
 * activates it last. The tests then call the tab directly and read the outcome from the sprite,
 * button, icon and labels. Both callbacks append to one list, so a test can compare their order as
 * well as their number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/Sprite.h"
#include "tests/ui/framework/FrameworkFixture.h"
#include "ui/framework/UITab.h"

namespace TorvaneInt::UI::testing {
namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kDefaultPressed{0.75f, 0.75f, 0.75f, 1};

// A tab outside any form: a sprite and a button of its own, an icon sprite, a text label and a second label among
// its children, a page of content beside it; hover follows the state colour, pressed does not.
class UITabTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::SceneObject& strip = Object("Strip");
        // Takes sibling index 0, so the tab stands at 1, which the index test expects.
        Object("Before", &strip);
        engine::SceneObject& object = Object("Tab", &strip, false);
        sprite = &object.AddComponent<toolkit::Sprite>();
        button = &object.AddComponent<toolkit::Button>();
        icon = &Object("Icon", &object).AddComponent<toolkit::Sprite>();
        text = &Object("Text", &object).AddComponent<toolkit::Label>();
        secondText = &Object("Note", &object).AddComponent<toolkit::Label>();
        page = &Object("Page", &strip);
        tab = &object.AddComponent<UITab>();
        SetField(*tab, "_contentContainer", engine::Ref<engine::SceneObject>(page));
        // The deselected sprite name stays unset; the first test counts on that when it expects
        // tab.on to survive Deselect.
        SetField(*tab, "_selectedSpriteName", std::string("tab.on"));
        SetField(*tab, "_selectedButtonColor", kRed);
        SetField(*tab, "_selectedIconColor", kGreen);
        SetField(*tab, "_selectedTextColor", kBlue);
        SetField(*tab, "_deselectedButtonColor", kGrey);
        SetField(*tab, "_deselectedIconColor", kGrey);
        SetField(*tab, "_deselectedTextColor", kBlack);
        SetField(*tab, "_repaintHover", true);
        tab->OnSelectTab = [this] { calls.push_back("select"); };
        tab->OnDeselectTab = [this] { calls.push_back("deselect"); };
        object.SetActive(true);
    }

    UITab* tab = nullptr;
    toolkit::Sprite* sprite = nullptr;
    toolkit::Button* button = nullptr;
    toolkit::Sprite* icon = nullptr;
    toolkit::Label* text = nullptr;
    toolkit::Label* secondText = nullptr;
    engine::SceneObject* page = nullptr;
    std::vector<std::string> calls;
};

TEST_F(UITabTest, SelectingShowsThePageAndPaintsEveryPartInTheStateColours) {
    tab->Select();
    EXPECT_TRUE(tab->IsSelected());
    EXPECT_TRUE(page->IsActiveSelf());
    EXPECT_EQ(sprite->spriteName(), "tab.on");
    EXPECT_EQ(sprite->GetColor(), kRed);
    EXPECT_EQ(button->color(toolkit::ButtonState::Normal), kRed);
    EXPECT_EQ(button->color(toolkit::ButtonState::Hover), kRed);
    // The pressed colour keeps its 0.75 grey because SetUp turns on repainting for hover alone.
    EXPECT_EQ(button->color(toolkit::ButtonState::Pressed), kDefaultPressed);
    EXPECT_EQ(icon->GetColor(), kGreen);
    EXPECT_EQ(text->GetColor(), kBlue);
    EXPECT_EQ(secondText->GetColor(), engine::Color{}) << "only the first child label is the tab's text";

    tab->Deselect();
    EXPECT_FALSE(tab->IsSelected());
    EXPECT_FALSE(page->IsActiveSelf());
    EXPECT_EQ(sprite->spriteName(), "tab.on") << "no deselected sprite name keeps the sprite";
    EXPECT_EQ(sprite->GetColor(), kGrey);
    EXPECT_EQ(icon->GetColor(), kGrey);
    EXPECT_EQ(text->GetColor(), kBlack);
    // The list is not cleared after SetUp, so a callback raised by the activation would show up
    // here as well.
    EXPECT_EQ(calls, (std::vector<std::string>{"select", "deselect"}));
}

TEST_F(UITabTest, NewColoursPaintASelectedTabAtOnceAndTheDeselectedOnesAtTheNextDeselect) {
    tab->Select();
    // The first set is for the selected state, the second for the deselected one. Each slot
    // differs between the two sets and from the SetUp values, so a set applied too early, or not
    // at all, shows.
    tab->ChangeColors({.SpriteName = "tab.new", .ButtonColor = kBlue, .IconColor = kBlue, .TextColor = kRed},
                      {.SpriteName = "tab.off", .ButtonColor = kBlack, .IconColor = kBlack, .TextColor = kGreen});
    EXPECT_EQ(sprite->spriteName(), "tab.new");
    EXPECT_EQ(sprite->GetColor(), kBlue);
    EXPECT_EQ(text->GetColor(), kRed);
    EXPECT_EQ(tab->DeselectedColors().SpriteName, "tab.off");
    tab->Deselect();
    EXPECT_EQ(sprite->spriteName(), "tab.off");
    EXPECT_EQ(sprite->GetColor(), kBlack);
    EXPECT_EQ(text->GetColor(), kGreen);
}

TEST_F(UITabTest, OutsideAFormAClickDoesNothingAndTheIndexIsTheSiblingIndex) {
    EXPECT_EQ(tab->Index(), 1);
    // Makes the live sibling index 0, so the 1 that follows must be a kept value.
    tab->transform().SetSiblingIndex(0);
    EXPECT_EQ(tab->Index(), 1) << "read once";
    button->Click();
    EXPECT_FALSE(tab->IsSelected());
    EXPECT_TRUE(calls.empty());
    // The message is evaluated only when the check fails, that is when the list has an entry, so
    // front is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    SetField(*tab, "_contentContainer", engine::Ref<engine::SceneObject>());
    try {
        tab->Select();
        // Reached if Select returns normally. FAIL records the failure and leaves the test; it
        // throws nothing for the handler below to catch.
        FAIL() << "no error";
    } catch (const engine::NullReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find("UITab._contentContainer of 'Strip/Tab'"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace TorvaneInt::UI::testing
