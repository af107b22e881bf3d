#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsSystem.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine::physics_tests {

// Writes down every physics call it gets, with the other collider's object and where its own object stood.
class Recorder : public Behaviour {
public:
    struct Call {
        std::string text;  // "OnTriggerEnter area"
        Vector3 position;
    };

    void OnTriggerEnter(Collider& other) override { Note("OnTriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Note("OnTriggerExit", other); }
    void OnCollisionEnter(Collider& other) override { Note("OnCollisionEnter", other); }

    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const Call& c : calls)
            all.push_back(c.text);
        return all;
    }

    std::vector<Call> calls;

private:
    void Note(const char* what, Collider& other) {
        calls.push_back({std::string(what) + " " + other.gameObject().name(), transform().position()});
    }
};

// Walks its object by a fixed offset in every fixed step, as a unit's agent would.
class Walker : public Behaviour {
public:
    explicit Walker(Vector3 step) : step_(step) {}
    void FixedUpdate() override { transform().Translate(step_); }

private:
    Vector3 step_;
};

// An engine with one fixed step per frame, the physics types registered and the log captured.
class PhysicsScene : public ::testing::Test {
public:
    void SetUp() override {
        RegisterPhysicsTypes();
        Log::SetSink([this](LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    void TearDown() override {
        Log::SetSink({});
        Physics::queriesHitTriggers = true;
    }

    GameObject& Box(const std::string& name, Vector3 position, Vector3 size, bool isTrigger = false, int layer = 0) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(position);
        go.SetLayer(layer);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(isTrigger);
        return go;
    }

    // A unit stands on its feet: a capsule two metres tall whose bottom is at the object's origin.
    GameObject& Unit(const std::string& name, Vector3 position, bool withRigidbody = true) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(position);
        if (withRigidbody)
            go.AddComponent<Rigidbody>();
        go.AddComponent<CapsuleCollider>().SetCenter({0, 1, 0});
        return go;
    }

    PhysicsSystem& physics() { return engine.GetSubsystem<PhysicsSystem>(); }

    Engine engine{EngineOptions{.headless = true, .fixedDeltaTime = 0.02f, .targetFrameRate = 50}};
    World& world = engine.world();
    std::vector<std::string> logged;
};

}  // namespace engine::physics_tests
