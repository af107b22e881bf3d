#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/device/Screen.h"
#include "platform/ui/widgets/WidgetTypes.h"
#include "tests/support/FieldSetter.h"
#include "ui/framework/FrameworkTypes.h"

namespace TorvaneInt::UI::testing {

using testing_support::SetField;

// An engine at 50 frames a second, one fixed step per frame, with the toolkit's and the framework's types
// registered, a screen installed, and the log's errors kept.
class FrameworkFixture : public ::testing::Test {
protected:
    static engine::EngineOptions Options() {
        engine::EngineOptions options;
        options.targetFrameRate = 50;
        return options;
    }

    void SetUp() override {
        toolkit::RegisterWidgetTypes(engine::TypeRegistry::Instance());
        RegisterFrameworkTypes(engine::TypeRegistry::Instance());
        engine::Screen::Use(&screen);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error)
                errors.emplace_back(text);
        });
    }
    void TearDown() override {
        world.ClearScene();
        world.FlushDestroyed();
        engine::Log::SetSink({});
        engine::Screen::Use(nullptr);
    }

    // A scene object under `parent`, inactive when asked, so that fields can be set before its components wake.
    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr, bool active = true) {
        engine::SceneObject& object = world.CreateSceneObject(name, parent ? &parent->transform() : nullptr);
        object.SetActive(active);
        return object;
    }

    engine::ScreenState screen;
    engine::Engine engine{Options()};
    engine::World& world = engine.world();
    std::vector<std::string> errors;
};

}  // namespace TorvaneInt::UI::testing
