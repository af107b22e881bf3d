#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/physics/BoxVolume.h"
#include "platform/engine/physics/CapsuleVolume.h"
#include "platform/engine/physics/MovingBody.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsSystem.h"
#include "platform/engine/physics/PhysicsTypes.h"

namespace engine::physics_tests {

// Writes down every physics call it gets, with the other collider's object and where its own object stood.
class Recorder : public Component {
public:
    Recorder() { TakePart(engine::phases::kVolumeEnter | engine::phases::kVolumeLeave | engine::phases::kContact); }
    struct Call {
        std::string text;  // "OnVolumeEnter area"
        Vector3 position;
    };

    void OnVolumeEnter(Volume& other) override { Note("OnVolumeEnter", other); }
    void OnVolumeLeave(Volume& other) override { Note("OnVolumeLeave", other); }
    void OnContact(Volume& other) override { Note("OnContact", other); }

    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const Call& c : calls)
            all.push_back(c.text);
        return all;
    }

    std::vector<Call> calls;

private:
    void Note(const char* what, Volume& other) {
        calls.push_back({std::string(what) + " " + other.sceneObject().name(), transform().position()});
    }
};

// Walks its object by a fixed offset in every fixed step, as a unit's agent would.
class Walker : public Component {
public:
    explicit Walker(Vector3 step) : step_(step) { TakePart(phases::kFixedStep); }
    void OnFixedStep(const engine::Frame& /*frame*/) override { transform().Translate(step_); }

private:
    Vector3 step_;
};

// An engine with one fixed step per frame, the physics types registered and the log captured.
class PhysicsScene : public ::testing::Test {
public:
    void SetUp() override {
        RegisterPhysicsTypes(engine::TypeRegistry::Instance());
        Log::SetSink([this](LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    void TearDown() override {
        Log::SetSink({});
        Physics::raysHitTriggers = true;
    }

    SceneObject& Box(const std::string& name, Vector3 position, Vector3 size, bool isTrigger = false, int layer = 0) {
        SceneObject& go = world.CreateSceneObject(name);
        go.transform().SetPosition(position);
        go.SetLayer(layer);
        auto& box = go.AddComponent<BoxVolume>();
        box.SetSize(size);
        box.SetIsTrigger(isTrigger);
        return go;
    }

    // A unit stands on its feet: a capsule two metres tall whose bottom is at the object's origin.
    SceneObject& Unit(const std::string& name, Vector3 position, bool withMovingBody = true) {
        SceneObject& go = world.CreateSceneObject(name);
        go.transform().SetPosition(position);
        if (withMovingBody)
            go.AddComponent<MovingBody>();
        go.AddComponent<CapsuleVolume>().SetCenter({0, 1, 0});
        return go;
    }

    PhysicsSystem& physics() { return engine.GetSubsystem<PhysicsSystem>(); }

    Engine engine{EngineOptions{.headless = true, .fixedStepSeconds = 0.02f, .targetFrameRate = 50}};
    World& world = engine.world();
    std::vector<std::string> logged;
};

}  // namespace engine::physics_tests
