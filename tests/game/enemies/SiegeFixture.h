#pragma once

#include "platform/engine/Transform.h"
#include "tests/support/GameContentFixture.h"

namespace Project_Karvold::testing {

// The Siege stage of the test content, on the ground and with its navigation mesh built, one fixed step a frame.
class SiegeFixture : public GameContentFixture {
protected:
    static constexpr const char* kSwordsman = "Resources/Prefabs/Units/Battle/Swordsman";

    void SetUp() override {
        GameContentFixture::SetUp();
        engine.SetTargetFrameRate(50);
        stage = &Spawn("Prefabs/Stages/Siege", {0, 0, 0});
        engine.RunFrame();
    }

    engine::SceneObject& Child(const char* path) { return stage->transform().Find(path)->sceneObject(); }
    template <class T>
    T& Get(const char* path) {
        T* found = Child(path).GetComponent<T>();
        if (!found)
            throw std::logic_error(std::string("no component on ") + path);
        return *found;
    }
    engine::SceneObject& Unit(const char* templatePath, engine::Vector3 at) {
        engine::SceneObject& unit = Spawn(templatePath, at);
        engine.RunFrame();
        return unit;
    }

    engine::SceneObject* stage = nullptr;
};

}  // namespace Project_Karvold::testing
