#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/tween/AlphaTarget.h"
#include "platform/ui/tween/ColorTarget.h"
#include "platform/ui/tween/TweenTypes.h"
#include "platform/ui/tween/Tweener.h"

namespace toolkit::testing {

// A widget with an opacity, as a label or a sprite of the toolkit would be.
class FakeAlphaTarget : public engine::Component, public IAlphaTarget {
public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
    float alpha = 1;
};

class FakeColorTarget : public engine::Component, public IColorTarget {
public:
    engine::Color GetColor() const override { return color; }
    void SetColor(engine::Color value) override { color = value; }
    engine::Color color;
};

// Everything a tweener tells its listeners, in order.
struct TweenRecorder {
    struct Report {
        float factor;
        bool finished;
    };

    explicit TweenRecorder(Tweener& tweener) {
        tweener.onUpdate.Add([this](float factor, bool finished) { reports.push_back({factor, finished}); });
        tweener.onFinished.Add([this, &tweener] {
            ++finishes;
            enabledAtFinish = tweener.IsEnabled();
        });
    }

    std::vector<Report> reports;
    int finishes = 0;
    bool enabledAtFinish = true;
};

// One engine at the default 60 frames a second, with a scene object to hang tweeners on.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTweenTypes(engine::TypeRegistry::Instance()); }

    static constexpr float kFrame = 1.0f / 60;

    engine::Engine engine;
    engine::World& world = engine.world();
    engine::SceneObject& widget = world.CreateSceneObject("widget");
};

}  // namespace toolkit::testing
