#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/events/Channels.h"
#include "core/events/EventTypes.h"
#include "game/data/DataTypes.h"
#include "game/data/PlayerStageNumber.h"
#include "game/data/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/ui/Localization.h"
#include "platform/ui/tween/PositionTweener.h"
#include "platform/ui/widgets/WidgetTypes.h"
#include "tests/support/FieldSetter.h"
#include "tests/support/TempFolder.h"
#include "ui/screens/ScreenTypes.h"
#include "ui/screens/UIMovingObject.h"

namespace Project_Karvold::UI::testing {

using testing_support::SetField;

// A stage number that stays where the test puts it, without stored preferences.
class FixedStageNumber : public PlayerStageNumber {
public:
    int Current() override { return value; }
    int value = 1;
};

// Counts what a payload-less channel heard, and from whom last.
struct ChannelCount {
    void Heard(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) {
        ++count;
        last = sender;
    }
    int count = 0;
    engine::Object* last = nullptr;
};

// An engine at 60 frames a second with the screen types registered, stored preferences in a temporary folder and
// a two-language table holding the keys the screens use.
class ScreenFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        TorvaneInt::EventSystem::RegisterEventTypes(engine::TypeRegistry::Instance());
        RegisterDataTypes(engine::TypeRegistry::Instance());
        toolkit::RegisterWidgetTypes(engine::TypeRegistry::Instance());
        RegisterScreenTypes(engine::TypeRegistry::Instance());
        table.emplace(
            toolkit::LocalizationTable::Parse("KEY,EN,RU\n"
                                              "stage_name,\"{0}, stage {1}\",\"{0}, этап {1}\"\n"
                                              "lv_n,From stage {0},С этапа {0}\n"
                                              "MEADOW,Meadow,Луг\n"
                                              "FORD,Ford,Брод\n",
                                              "screens.csv"));
        toolkit::Localization::Use(&*table);
        prefs = std::make_unique<engine::PreferenceStore>(folder.path());
        engine::StoredPreferences::Use(prefs.get());
        Settings::Unload();
    }
    // The scene goes first: its components let go of the channels and entities the tests own.
    void TearDown() override {
        world.ClearScene();
        world.FlushDestroyed();
        Settings::Unload();
        engine::StoredPreferences::Use(nullptr);
        toolkit::Localization::Use(nullptr);
    }

    // An inactive scene object, so that fields can be set before its components wake.
    engine::SceneObject& Inactive(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = world.CreateSceneObject(name, parent ? &parent->transform() : nullptr);
        object.SetActive(false);
        return object;
    }
    // An element that slides from `from` to `to` in `seconds`.
    UIMovingObject& MovingElement(const std::string& name, engine::SceneObject* parent, engine::Vector3 from,
                                  engine::Vector3 to, float seconds = 0.2f) {
        engine::SceneObject& object = world.CreateSceneObject(name, parent ? &parent->transform() : nullptr);
        auto& tween = object.AddComponent<toolkit::PositionTweener>();
        tween.SetEnabled(false);
        tween.SetFrom(from);
        tween.SetTo(to);
        tween.SetDuration(seconds);
        tween.SetValue(from);
        return object.AddComponent<UIMovingObject>();
    }
    void RunSeconds(double seconds) { engine.RunSeconds(seconds); }

    testing_support::TempFolder folder;
    std::optional<toolkit::LocalizationTable> table;
    std::unique_ptr<engine::PreferenceStore> prefs;
    engine::Engine engine;
    engine::World& world = engine.world();
};

}  // namespace Project_Karvold::UI::testing
