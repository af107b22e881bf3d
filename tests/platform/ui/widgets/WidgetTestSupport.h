#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/view/InputScript.h"
#include "platform/engine/view/InputSystem.h"
#include "platform/ui/widgets/UiPointer.h"
#include "platform/ui/widgets/UiScaler.h"
#include "platform/ui/widgets/Widget.h"
#include "platform/ui/widgets/WidgetTypes.h"

namespace toolkit::testing {

// A 1280 x 720 screen under a root of the same reference size, so that a UI unit is a screen pixel and the root's
// origin is the screen point (640, 360).
class WidgetTest : public ::testing::Test {
protected:
    WidgetTest() {
        RegisterWidgetTypes(engine::TypeRegistry::Instance());
        screen.SetSize(1280, 720);
        engine::Screen::Use(&screen);
        root.SetReference(1280, 720, UiFit::Inside);
    }
    ~WidgetTest() override { engine::Screen::Use(nullptr); }

    // A widget of type W under `parent` (the root when null), centred at (x, y) of its parent's space.
    template <class W = Widget>
    W& Add(const std::string& name, float x, float y, engine::Vector2 size, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = world.CreateSceneObject(name, &(parent ? *parent : rootObject).transform());
        object.transform().SetLocalPosition({x, y, 0});
        W& widget = object.AddComponent<W>();
        widget.SetSize(size);
        return widget;
    }

    void RunScript(const std::string& json) {
        engine.GetSubsystem<engine::InputSystem>().RunScript(engine::InputScript::Parse(json, "test.input.json"));
    }

    engine::ScreenState screen;
    engine::Engine engine;
    engine::World& world = engine.world();
    engine::SceneObject& rootObject = world.CreateSceneObject("UI");
    UiScaler& root = rootObject.AddComponent<UiScaler>();
};

}  // namespace toolkit::testing
