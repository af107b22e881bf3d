/*
 * Tests the forms of a UI together with the container that lists them and the manager that opens
 * and closes them. The fixture builds the whole tree under an inactive root, activates it and runs
 * one frame, in which the manager finds the container and constructs its forms. The tests then
 * open and close forms by name, by type, directly or by clicks, and read the outcome from active
 * flags, tab state and event journals. Some tests destroy the root and build another, which takes
 * a frame to complete before the new tree is made.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/content/Scenes.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/Sprite.h"
#include "platform/ui/widgets/UiPointer.h"
#include "platform/ui/widgets/UiScaler.h"
#include "tests/ui/framework/FrameworkFixture.h"
#include "ui/framework/SimpleUIFrom.h"
#include "ui/framework/UIFormOverallBackgroundComponent.h"
#include "ui/framework/UIFormsContainer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITab.h"

namespace TorvaneInt::UI::testing {
namespace {

// Adds nothing to its base; it exists so that lookups by type have a second type to tell apart.
class OtherForm : public UIForm {};

// A UI root with a camera and a container of the overall background (a button that closes the current form) and
// three forms: "Tabbed" (background, title, close button, two tabs over two pages), "Plain" (background) and
// "Other" (of another type, no background); all closed. The manager beside them sets up in the first frame.
class UIFormTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Comes before Build, which adds a component of this type.
        engine::TypeRegistry::Instance().Register<OtherForm>("OtherForm").Base<UIForm>();
        Build();
    }

    // Also called again by a test that wants an untouched tree; every pointer of the fixture is
    // then set anew, so the old root must be gone first.
    void Build() {
        // The root stays inactive until the tree is complete. Children may be active themselves
        // and still do not wake, so all fields and references are in place when they do.
        ui = &Object("UI", nullptr, false);
        ui->AddComponent<toolkit::UiScaler>();
        ui->AddComponent<toolkit::UiPointer>();
        engine::SceneObject& forms = Object("Forms", ui);
        // Inactive in its own right, so activating the root does not show it; only a form that
        // uses it does.
        engine::SceneObject& background = Object("Background", &forms, false);
        background.AddComponent<toolkit::Sprite>();
        backgroundButton = &background.AddComponent<toolkit::Button>();
        background.AddComponent<UIFormOverallBackgroundComponent>().SetCloseOpenForm(true);
        tabbed = &Form<SimpleUIFrom>("Tabbed", forms, true);
        title = &Object("Title", &tabbed->sceneObject()).AddComponent<toolkit::Label>();
        SetField(*tabbed, "textLabel", engine::Ref<toolkit::Label>(title));
        closeButton = &Object("Close", &tabbed->sceneObject()).AddComponent<toolkit::Button>();
        SetField(*tabbed, "closeButton", engine::Ref<toolkit::Button>(closeButton));
        // The tabs have a parent of their own, so a tab's sibling index equals its number.
        // Directly under the form, the title, the close button and the pages would shift it.
        engine::SceneObject& strip = Object("Tabs", &tabbed->sceneObject());
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& page = Object("Page" + std::to_string(i), &tabbed->sceneObject());
            engine::SceneObject& tab = Object("Tab" + std::to_string(i), &strip);
            tab.AddComponent<toolkit::Sprite>();
            tabButtons[i] = &tab.AddComponent<toolkit::Button>();
            tabs[i] = &tab.AddComponent<UITab>();
            // Each tab controls one page. Both pages are created active, which is the state they
            // keep as long as no tab is selected.
            SetField(*tabs[i], "_contentContainer", engine::Ref<engine::SceneObject>(&page));
            pages[i] = &page;
        }
        plain = &Form<SimpleUIFrom>("Plain", forms, true);
        other = &Form<OtherForm>("Other", forms, false);
        // Added to the parent of the forms, which it lists in hierarchy order: Tabbed, Plain,
        // Other. Several tests depend on that order.
        container = &forms.AddComponent<UIFormsContainer>();
        manager = &Object("Manager", ui).AddComponent<UIManager>();
        // From here the components can wake, and the frame that follows lets the manager set up.
        ui->SetActive(true);
        engine.RunFrame();
    }

    template <class T>
    T& Form(const std::string& name, engine::SceneObject& parent, bool background) {
        // Created inactive, which is what a closed form looks like, so activating the root opens
        // none of them.
        T& form = Object(name, &parent, false).template AddComponent<T>();
        form.SetUseOverallSplashBackground(background);
        return form;
    }

    bool backgroundShown() const { return backgroundButton->sceneObject().IsActiveSelf(); }
    // Reads the form's own flag and not that of its parents, so a form still counts as open while
    // its container is disabled.
    static bool open(const UIForm* form) { return form->sceneObject().IsActiveSelf(); }

    engine::SceneObject* ui = nullptr;
    toolkit::Button* backgroundButton = nullptr;
    SimpleUIFrom* tabbed = nullptr;
    SimpleUIFrom* plain = nullptr;
    OtherForm* other = nullptr;
    toolkit::Label* title = nullptr;
    toolkit::Button* closeButton = nullptr;
    UITab* tabs[2] = {};
    toolkit::Button* tabButtons[2] = {};
    engine::SceneObject* pages[2] = {};
    UIFormsContainer* container = nullptr;
    UIManager* manager = nullptr;
};

TEST_F(UIFormTest, TheManagerConstructsEveryFormAndEachTellsItsOpeningAndClosingInOrder) {
    EXPECT_EQ(UIManager::Instance(), manager);
    EXPECT_EQ(manager->Root(), ui->GetComponent<toolkit::UiScaler>());
    for (const UIForm* form : std::vector<const UIForm*>{tabbed, plain, other}) {
        EXPECT_TRUE(form->isConstructed()) << form->name();
        EXPECT_EQ(form->uiManager(), manager) << form->name();
    }
    ASSERT_EQ(container->UIForms().size(), 3u);
    EXPECT_EQ(container->UIForms()[0].Get(), tabbed) << "in hierarchy order";
    EXPECT_EQ(container->OverallBackground(), backgroundButton->GetComponent<UIFormOverallBackgroundComponent>());

    std::vector<std::string> journal;
    // Records whether the form was active at the moment of the event, which shows on which side of
    // the activation each event falls.
    const auto note = [&](const std::string& what, const UIForm& form) {
        journal.push_back(what + " " + form.name() + (open(&form) ? " (open)" : " (closed)"));
    };
    manager->OnFormOpened.Add([&](UIManager& sender, UIForm& form) {
        EXPECT_EQ(&sender, manager);
        note("manager: opened", form);
    });
    manager->OnFormClosed.Add([&](UIManager&, UIForm& form) { note("manager: closed", form); });
    tabbed->OnFormOpen.Add([&](UIForm& form) { note("open", form); });
    tabbed->OnFormAlreadyOpened.Add([&](UIForm& form) { note("opened", form); });
    tabbed->OnFormClose.Add([&](UIForm& form) { note("close", form); });
    tabbed->OnFormAlreadyClosed.Add([&](UIForm& form) { note("closed", form); });
    // A single function rather than a list of hearers; it must run on the first opening only.
    tabbed->OnFormFirstOpen = [&] { note("first open", *tabbed); };

    EXPECT_FALSE(tabbed->isVisible());
    // The text goes to the title label as its key.
    EXPECT_EQ(manager->OpenForm("Tabbed", "GREETING", -1), tabbed);
    EXPECT_EQ(title->key(), "GREETING");
    EXPECT_TRUE(tabbed->isVisible());
    closeButton->Click();
    manager->OpenForm("Tabbed", "", -1);
    EXPECT_EQ(title->key(), "GREETING") << "no text leaves the label as it was";
    // On opening, the manager's event and the form's "open" come while the form is still inactive,
    // and "opened" comes once it is active. Closing mirrors this: two events before the form is
    // deactivated and one after. The second opening has no "first open".
    EXPECT_EQ(journal, (std::vector<std::string>{"manager: opened Tabbed (closed)", "open Tabbed (closed)",
                                                 "first open Tabbed (open)", "opened Tabbed (open)",
                                                 "manager: closed Tabbed (open)", "close Tabbed (open)",
                                                 "closed Tabbed (closed)", "manager: opened Tabbed (closed)",
                                                 "open Tabbed (closed)", "opened Tabbed (open)"}));

    // A disabled container stops the manager's relays; the forms still tell their own hearers.
    container->sceneObject().SetActive(false);
    // Enabling the container again does not bring the relays back: the close below is heard from
    // the form alone.
    container->sceneObject().SetActive(true);
    journal.clear();
    // The second opening above was never closed, so the form is still open here.
    manager->Close("Tabbed");
    EXPECT_EQ(journal, (std::vector<std::string>{"close Tabbed (open)", "closed Tabbed (closed)"}));
}

TEST_F(UIFormTest, TheTabNumberAnOpeningGivesSelectsThatTabOrNone) {
    struct Case {
        const char* name;
        bool resetTabOnDisable;
        int startTab;
        // What currentTabNumber holds after the opening. A number past the tabs is kept as given,
        // while -1 becomes 0 when the reset is on.
        int stored;
        std::optional<int> selected;  // none: both pages stay as authored, neither tab selected
    };
    const Case cases[] = {
        {.name = "past the tabs", .resetTabOnDisable = true, .startTab = 2, .stored = 2, .selected = std::nullopt},
        {.name = "-1, reset on", .resetTabOnDisable = true, .startTab = -1, .stored = 0, .selected = 0},
        {.name = "the second", .resetTabOnDisable = true, .startTab = 1, .stored = 1, .selected = 1},
        {.name = "-1, reset off", .resetTabOnDisable = false, .startTab = -1, .stored = -1, .selected = std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame completes the destruction, so the old manager is gone before Build makes
        // another. Each case thus starts with a form that was never opened and pages as authored.
        engine::Destroy(ui);
        engine.RunFrame();
        Build();
        // Has to be set before the opening, which is when -1 is turned into the first tab or left
        // alone.
        tabbed->SetResetTabOnDisable(c.resetTabOnDisable);
        // No name is given: the first form of the type is opened, which is "Tabbed".
        manager->OpenForm<SimpleUIFrom>("", c.startTab);
        EXPECT_EQ(tabbed->currentTabNumber.Value(), c.stored);
        for (int i = 0; i < 2; ++i) {
            // An empty optional equals no number, so without a selection both tabs are expected to
            // be unselected.
            EXPECT_EQ(tabs[i]->IsSelected(), c.selected == i) << "tab " << i;
            // Without a selection both pages stay active; otherwise only the page of the selected
            // tab is.
            EXPECT_EQ(pages[i]->IsActiveSelf(), !c.selected || c.selected == i) << "page " << i;
        }
    }
}

TEST_F(UIFormTest, ClosingForgetsTheTabReopeningSelectsTheFirstAndATabClickSelectsItself) {
    int firstOpens = 0;
    tabbed->OnFormFirstOpen = [&] { ++firstOpens; };
    // Opened on the form itself, without the manager, and the tab number works the same way.
    tabbed->Open("", 1);
    ASSERT_TRUE(tabs[1]->IsSelected());
    EXPECT_EQ(tabbed->UITabs().size(), 2u);
    tabbed->Close();
    // Closing resets the stored number only; the tab keeps its selected look until the next
    // opening chooses one.
    EXPECT_EQ(tabbed->currentTabNumber.Value(), -1);
    EXPECT_TRUE(tabs[1]->IsSelected()) << "-1 changes no selection";

    // The form is left at its default for the reset, under which -1 selects the first tab.
    tabbed->Open("", -1);
    EXPECT_TRUE(tabs[0]->IsSelected());
    EXPECT_FALSE(tabs[1]->IsSelected());
    EXPECT_FALSE(pages[1]->IsActiveSelf());

    tabButtons[1]->Click();
    EXPECT_EQ(tabbed->currentTabNumber.Value(), 1) << "the tab's sibling index";
    EXPECT_TRUE(tabs[1]->IsSelected());
    EXPECT_FALSE(tabs[0]->IsSelected());
    // Two openings, but the first-open callback ran for the first one only.
    EXPECT_EQ(firstOpens, 1);
}

TEST_F(UIFormTest, TheOverallBackgroundStaysWhileAnOpenFormUsesItAndAClickOnItClosesTheLastOpenForm) {
    manager->OpenForm("Other", "", -1);
    EXPECT_FALSE(backgroundShown()) << "a form without the background";
    manager->OpenForm("Plain", "", -1);
    manager->OpenForm("Tabbed", "", -1);
    EXPECT_TRUE(backgroundShown());
    // True only for a form that uses the background while no other open form does, so the answer
    // depends on which forms are open at the moment.
    EXPECT_FALSE(manager->NeedToCloseOverallBackground(*tabbed)) << "the plain form still uses it";
    EXPECT_FALSE(manager->NeedToCloseOverallBackground(*other)) << "it does not use the background";
    engine.RunFrame();  // the background starts and takes its click

    // The click takes the form that stands last in the container, not the one opened last: "Other"
    // was opened first and is closed first.
    backgroundButton->Click();
    EXPECT_FALSE(open(other)) << "the last open form in container order";
    EXPECT_TRUE(open(plain));
    EXPECT_TRUE(open(tabbed));
    backgroundButton->Click();
    EXPECT_FALSE(open(plain));
    EXPECT_TRUE(open(tabbed));
    EXPECT_TRUE(backgroundShown()) << "the tabbed form still uses it";
    // With "Plain" closed, this form is the only one left that needs the background, so closing it
    // hides the background as well.
    EXPECT_TRUE(manager->NeedToCloseOverallBackground(*tabbed));
    backgroundButton->Click();
    EXPECT_FALSE(open(tabbed));
    EXPECT_FALSE(backgroundShown());
}

TEST_F(UIFormTest, FormsAreFoundByTheirExactNameOrByType) {
    // The case of the letters counts, and an unknown name gives null and opens nothing.
    EXPECT_EQ(manager->OpenForm("plain", "", -1), nullptr);
    EXPECT_EQ(manager->OpenForm("Nowhere", "", -1), nullptr);
    EXPECT_FALSE(open(plain));

    EXPECT_EQ(manager->GetForm<SimpleUIFrom>(), tabbed) << "the first of the type";
    // A base type matches forms of derived types, so the first form of the container is found.
    EXPECT_EQ(manager->GetForm<UIForm>(), tabbed);
    EXPECT_EQ(manager->OpenForm<OtherForm>("", -1), other);
    EXPECT_TRUE(open(other));
    EXPECT_EQ(manager->OpenForm("Plain", "", -1), plain);
    // "Plain" was opened later, but "Other" stands after it in the container, and that decides
    // which form is current.
    EXPECT_EQ(container->CurrentOpenedForm(), other);

    manager->Close<OtherForm>();
    EXPECT_FALSE(open(other));
    EXPECT_EQ(container->CurrentOpenedForm(), plain);
    manager->Close("Plain");
    // Closing a name that no form has does nothing, and neither does closing the current form when
    // none is open.
    manager->Close("Nowhere");
    EXPECT_EQ(container->CurrentOpenedForm(), nullptr);
    manager->CloseCurrentForm();
}

TEST_F(UIFormTest, ConstructNeedsAManager) {
    // Made after the manager has set up, so nothing has constructed it yet.
    SimpleUIFrom& loose = Form<SimpleUIFrom>("Loose", *ui, false);
    try {
        loose.Construct(nullptr);
        FAIL() << "no error";
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "manager");
    }
    // The null check comes before any state changes, so a failed call leaves the form
    // unconstructed.
    EXPECT_FALSE(loose.isConstructed());
}

TEST_F(UIFormTest, ASceneLoadConstructsTheFormsOfTheNewContainerUpToOneAlreadyConstructed) {
    // Imitates a scene change: a new container replaces the old one under the same root, so the
    // manager lives on, and the scene-loaded handlers are then called by hand. Returns the three
    // new forms in container order.
    const auto loadScene = [&](const std::string& containerName, int constructedBefore) {
        engine::SceneObject& forms = Object(containerName, ui, false);
        std::vector<SimpleUIFrom*> made;
        for (int i = 0; i < 3; ++i)
            made.push_back(&Form<SimpleUIFrom>(containerName + std::to_string(i), forms, false));
        // Constructs the leading forms ahead of the manager, to see how it treats a form that is
        // already done.
        for (int i = 0; i < constructedBefore; ++i)
            made[static_cast<std::size_t>(i)]->Construct(manager);
        forms.AddComponent<UIFormsContainer>();
        // The old container has to be gone before the handlers run, so that the new one is the
        // only container to be found; the frame completes the destruction.
        engine::Destroy(&container->sceneObject());
        engine.RunFrame();
        container = forms.GetComponent<UIFormsContainer>();
        forms.SetActive(true);
        // No scene is really loaded; the handlers only receive a description of one.
        for (const auto& loaded : engine.GetSubsystem<engine::Scenes>().sceneLoaded)
            loaded(engine::Scene{"Next", "Scenes/Next", 1});
        return made;
    };

    const std::vector<SimpleUIFrom*> fresh = loadScene("New", 0);
    for (const SimpleUIFrom* form : fresh)
        EXPECT_TRUE(form->isConstructed()) << form->name();
    int heard = 0;
    manager->OnFormOpened.Add([&](UIManager&, UIForm&) { ++heard; });
    // Opened on the form itself, so the manager can hear of it only through a relay set up for the
    // new container.
    fresh[1]->Open("", -1);
    EXPECT_EQ(heard, 1) << "relayed once from the new container";

    // The very first form is already constructed, so the manager gives up at once and the other
    // two are left out.
    const std::vector<SimpleUIFrom*> partly = loadScene("Again", 1);
    EXPECT_TRUE(partly[0]->isConstructed());
    EXPECT_FALSE(partly[1]->isConstructed()) << "construction stops at the first form already constructed";
    EXPECT_FALSE(partly[2]->isConstructed());
}

TEST_F(UIFormTest, TheOrientationIsToldAtSetUpAndAtEveryChangeOfTheScreenSize) {
    // Replaces the fixture's tree by one with a manager but no container; the frame completes the
    // destruction first.
    engine::Destroy(ui);
    engine.RunFrame();
    ui = &Object("UI", nullptr, false);
    ui->AddComponent<toolkit::UiScaler>();
    ui->AddComponent<toolkit::UiPointer>();
    manager = &Object("Manager", ui).AddComponent<UIManager>();
    std::vector<engine::ScreenOrientation> told;
    // Added while the root is inactive, because the first orientation is told during the set-up in
    // the frame below.
    manager->OnChangeOrientation.Add([&](UIManager&, engine::ScreenOrientation o) { told.push_back(o); });
    ui->SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(told, std::vector<engine::ScreenOrientation>{engine::ScreenOrientation::Portrait});

    // The width now exceeds the height, which makes it landscape. The second frame changes nothing
    // and must tell nothing.
    screen.SetSize(1920, 1080);
    engine.RunFrames(2);
    // Still landscape, but the size differs, so the same orientation is told once more: three
    // calls in all.
    screen.SetSize(1920, 1000);
    engine.RunFrame();
    EXPECT_EQ(told, (std::vector<engine::ScreenOrientation>{engine::ScreenOrientation::Portrait,
                                                            engine::ScreenOrientation::LandscapeLeft,
                                                            engine::ScreenOrientation::LandscapeLeft}));

    // Without a container the manager finds nothing and does nothing.
    EXPECT_EQ(manager->Container(), nullptr);
    // Without a container, lookups give null and closing has no effect, and none of it is logged
    // as an error.
    EXPECT_EQ(manager->OpenForm("Tabbed", "", -1), nullptr);
    EXPECT_EQ(manager->GetForm<UIForm>(), nullptr);
    manager->Close("Tabbed");
    manager->CloseCurrentForm();
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace TorvaneInt::UI::testing
