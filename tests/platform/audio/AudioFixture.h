#pragma once

#include <gtest/gtest.h>

#include "platform/audio/AudioManager.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/SilentOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace audio::testing {

// Two buses, two sounds and two playlists of known lengths, made in code, on a manager whose own silent output the
// tests read. The engine runs at 60 frames a second.
class AudioFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    static AudioConfiguration Configuration() {
        AudioConfiguration config;
        config.buses = {{"UI", 1}, {"FX", 0.5f}};
        config.sounds = {{"click", "click.wav", "click.wav", "UI", 0.5f, 0.1},
                         {"boom", "boom.wav", "boom.wav", "FX", 1, 0.3}};
        config.playlists = {{"lobby", true, 1, {{"a.wav", "a.wav", 1.0}, {"b.wav", "b.wav", 0.5}}},
                            {"once", false, 1, {{"c.wav", "c.wav", 0.5}}}};
        return config;
    }

    void SetUp() override {
        RegisterAudioTypes(engine::TypeRegistry::Instance());
        manager = &world.CreateSceneObject("Audio").AddComponent<AudioManager>();
        manager->Configure(Configuration());
        out = dynamic_cast<SilentOutput*>(&manager->output());
        ASSERT_NE(out, nullptr);
    }

    // Frames of the virtual clock; a fade steps once per frame.
    void Run(double seconds) { engine.RunSeconds(seconds); }

    engine::Engine engine;
    engine::World& world = engine.world();
    AudioManager* manager = nullptr;
    SilentOutput* out = nullptr;
};

}  // namespace audio::testing
