#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/Session.h"
#include "game/data/Settings.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/engine/view/InputScript.h"
#include "platform/engine/view/InputSystem.h"
#include "platform/render/ui/GlyphAtlas.h"
#include "platform/ui/Localization.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/TextMeasure.h"
#include "tests/app/LayoutCheck.h"
#include "tests/support/TempFolder.h"
#include "ui/framework/UIForm.h"
#include "ui/screens/BattleResultForm.h"
#include "ui/screens/BattleScreen.h"
#include "ui/screens/LobbyScreen.h"
#include "ui/screens/SettingsForm.h"
#include "ui/screens/TutorialForm.h"

namespace karvold_app_test {
namespace {

namespace screens = Project_Karvold::UI;

// A moment of a run at which the UI has settled: what must be showing then, and what the test does next.
struct Moment {
    const char* name;
    double at;
    std::function<bool(const engine::World&)> shows;
    std::function<void(engine::World&)> then = {};
};

struct Visit {
    const char* scene;   // empty: the game
    const char* script;  // under tests/app/fixtures; empty: none
    std::vector<Moment> moments;
    int stage = 1;  // where the campaign stands: from stage 6 on every unit type is there, with its name
};

template <class T>
bool Showing(const engine::World& world) {
    return world.FindFirst<T>() != nullptr;
}

bool AboutPageShowing(const engine::World& world) {
    for (const TorvaneInt::UI::UIForm* form : world.FindAll<TorvaneInt::UI::UIForm>()) {
        if (form->currentTabNumber.Value() == 1 && form->isVisible())
            return true;
    }
    return false;
}

// As a finger would, wherever the layout has put the button.
void Tap(engine::World& world, const std::string& name) {
    for (toolkit::Button* button : world.FindAll<toolkit::Button>()) {
        if (button->sceneObject().name() == name) {
            button->Click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << name << " is showing";
}

const std::vector<Visit>& Visits() {
    static const std::vector<Visit> visits = {
        {.scene = "",
         .script = "victory.input.json",
         .moments = {{"lobby", 1.0, Showing<screens::LobbyScreen>},
                     {"tutorial over the battle screen", 2.4, Showing<screens::TutorialForm>},
                     {"battle screen", 6.0, Showing<screens::BattleScreen>},
                     {"result form", 30.0, Showing<screens::BattleResultForm>},
                     {"lobby of the second stage", 43.9, Showing<screens::LobbyScreen>}}},
        {.scene = "",
         .script = "",
         .moments = {{"lobby", 1.0, Showing<screens::LobbyScreen>,
                      [](engine::World& world) { Tap(world, "SettingsButton"); }},
                     {"settings form", 2.0, Showing<screens::SettingsForm>}}},
        {.scene = "",
         .script = "victory.input.json",
         .moments = {{"lobby of the last stage", 1.0, Showing<screens::LobbyScreen>},
                     {"battle screen of the last stage", 7.0, Showing<screens::BattleScreen>}},
         .stage = 10},
        {.scene = "Demo",
         .script = "demo-forms.input.json",
         .moments = {{"forms demo, list tab", 1.0, Showing<TorvaneInt::UI::UIForm>},
                     {"forms demo, about tab", 1.45, AboutPageShowing}}},
    };
    return visits;
}

void StorePreferences(const std::filesystem::path& folder, const std::string& language, int stage) {
    std::ofstream(folder / "prefs.json")
        << R"({"ints": {"STAGE_NUMBER": )" << stage
        << R"(}, "strings": {"SETTINGS": "{\"Sound\":true,\"Music\":true,\"Language\":\")" << language << R"(\"}"}})";
}

// Faults of layouts that are being redone apart from this check, each expected in both languages: the check fails
// when one of them is gone, so that the list only ever names faults still there.
struct KnownFault {
    const char* widgets;
    const char* why;
};
constexpr std::array<KnownFault, 0> kKnown = {};

// Every screen and form in English and in Russian, headless, measured with the font the window draws with: no
// label wider or taller than its widget, no two widgets over each other where they should not be (LayoutFaults).
class LayoutFitTest : public ::testing::TestWithParam<const char*> {
protected:
    LayoutFitTest() { toolkit::TextMeasure::Use(&glyphs); }
    ~LayoutFitTest() override { toolkit::TextMeasure::Use(nullptr); }

    render::GlyphAtlas glyphs;
};

TEST_P(LayoutFitTest, NothingOverflowsOrOverlaps) {
    const std::string language = GetParam();
    std::set<std::string> seen;
    for (const Visit& visit : Visits()) {
        testing_support::TempFolder data;
        StorePreferences(data.path(), language, visit.stage);
        // The settings outlive a session in the process; each visit reads them from its own folder.
        Project_Karvold::Settings::Unload();
        karvold_app::Session session({std::string(KARVOLD_SOURCE_DIR) + "/assets", data.path(), true, visit.scene});
        session.BeginOrThrow();
        // The game takes the stored choice as it starts; the demo, which has no settings, takes the table's.
        toolkit::Localization::SetLanguage(language);
        engine::Engine& engine = session.engine();
        if (*visit.script != '\0') {
            engine.GetSubsystem<engine::InputSystem>().RunScript(
                engine::InputScript::Load(std::string(KARVOLD_SOURCE_DIR) + "/tests/app/fixtures/" + visit.script));
        }
        for (const Moment& moment : visit.moments) {
            const std::string where = std::string(moment.name) + " (" + language + ")";
            engine.RunSeconds(moment.at - engine.time());
            ASSERT_TRUE(moment.shows(engine.world())) << where << " is not showing at " << moment.at << " s";
            ASSERT_EQ(toolkit::Localization::Language(), language) << where;
            for (const LayoutFault& fault : LayoutFaults(engine.world())) {
                const auto known = std::find_if(kKnown.begin(), kKnown.end(),
                                                [&](const KnownFault& k) { return fault.widgets == k.widgets; });
                if (known == kKnown.end()) {
                    ADD_FAILURE() << where << ": " << fault.widgets << ": " << fault.what;
                    continue;
                }
                std::cout << "known (" << known->why << "): " << where << ": " << fault.widgets << ": " << fault.what
                          << '\n';
                seen.insert(known->widgets);
            }
            if (moment.then)
                moment.then(engine.world());
        }
    }

    for (const KnownFault& known : kKnown) {
        if (seen.count(known.widgets) == 0)
            ADD_FAILURE() << "the known fault of " << known.widgets << " is gone (" << language
                          << "): take it off the list";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutFitTest, ::testing::Values("EN", "RU"));

}  // namespace
}  // namespace karvold_app_test
