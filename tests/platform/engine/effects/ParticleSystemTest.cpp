/*
 * Checks the playback of a ParticleSystem: when it plays and emits, how many particles it holds,
 * and what reaches its children or its clones. Each test configures a system, starts it with Play
 * or by activating its object, advances the headless clock with RunFrames and reads the state
 * back. Emission can end while the system plays on, and particles outlive the end of emission, so
 * the tests check these states one by one.
 */
#include "platform/engine/effects/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/EffectsTypes.h"

namespace engine {
namespace {

// Frames of the headless clock: 60 a second.
constexpr int kSecond = 60;

// Builds a fresh engine for each test and registers the effect types before the test body adds
// components. The world reference is bound from engine and must stay declared after it.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEffectsTypes(); }

    // A system that waits for Play: 10 particles a second, each living half a second.
    ParticleSystem& MakeSystem(const std::string& name = "effect", Transform* parent = nullptr) {
        auto& system = world.CreateGameObject(name, parent).AddComponent<ParticleSystem>();
        system.SetPlayOnAwake(false);
        system.SetRateOverTime(10);
        system.SetStartLifetime(0.5f);
        return system;
    }

    Engine engine;
    World& world = engine.world();
};

// What one run of the duration test sets, and the state expected when its frames are over.
struct DurationCase {
    bool loop;
    int frames;
    bool playing;
    double time;  // seconds played
};

TEST_F(ParticleSystemTest, ASystemThatDoesNotLoopStopsPlayingAfterItsDuration) {
    // The system lasts 1.5 s, which is 90 frames, and the first two cases stop five frames either
    // side of that. The one that ended reports exactly its duration, not the 95 frames that ran,
    // while the looping one reports all 4 s.
    const DurationCase cases[] = {
        {false, kSecond * 3 / 2 - 5, true, 1.5 - 5.0 / kSecond},
        {false, kSecond * 3 / 2 + 5, false, 1.5},
        {true, kSecond * 4, true, 4.0},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE((c.loop ? "looping, " : "once, ") + std::to_string(c.frames) + " frames");
        ParticleSystem& system = MakeSystem();
        system.SetDuration(1.5f);
        system.SetLoop(c.loop);
        system.Play();
        EXPECT_TRUE(system.isPlaying());

        engine.RunFrames(c.frames);

        EXPECT_EQ(system.isPlaying(), c.playing);
        EXPECT_EQ(system.isEmitting(), c.playing);
        EXPECT_NEAR(system.time(), c.time, 1e-4);
        Destroy(&system.gameObject());
    }
}

TEST_F(ParticleSystemTest, ParticlesAreBornAtTheRateAndLiveTheirLifetime) {
    ParticleSystem& system = MakeSystem();
    EXPECT_EQ(system.particleCount(), 0);
    system.Play();
    engine.RunFrames(2 * kSecond);
    // A particle lives half a second, so only births from the last half second are alive: 10 * 0.5
    // = 5, give or take one at the edge of a frame.
    EXPECT_NEAR(system.particleCount(), 5, 1) << "10 a second for half a second each";
    for (double left : system.RemainingLifetimes()) {
        EXPECT_GT(left, 0);
        EXPECT_LE(left, 0.5);
    }

    system.SetEmissionEnabled(false);
    // The 36 frames are 0.6 s, enough for each particle of 0.5 s to die after the last birth.
    engine.RunFrames(kSecond * 6 / 10);
    EXPECT_EQ(system.particleCount(), 0) << "without emission the living ones die out";
    EXPECT_TRUE(system.isPlaying());
    EXPECT_FALSE(system.isEmitting());

    system.SetEmissionEnabled(true);
    engine.RunFrames(kSecond);
    EXPECT_NEAR(system.particleCount(), 5, 1);

    // Stop ends playing and emission together but lets the live particles run out their time, so
    // the count reaches zero only after the wait below.
    system.Stop();
    EXPECT_FALSE(system.isPlaying());
    EXPECT_GT(system.particleCount(), 0) << "stopping does not kill the particles alive";
    engine.RunFrames(kSecond * 6 / 10);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, TheEndOfTheDurationEndsTheEmissionButNotTheParticles) {
    ParticleSystem& system = MakeSystem();
    system.SetLoop(false);
    system.SetDuration(1);
    system.Play();

    // Six frames past the end, at 1.1 s, the survivors are those born after 0.6 s, about four at
    // ten a second. The 30 frames that follow reach 1.6 s, beyond the last possible death at 1.5
    // s.
    engine.RunFrames(kSecond + 6);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_NEAR(system.particleCount(), 4, 1) << "born in the last half second of the duration";
    engine.RunFrames(kSecond / 2);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayingAgainDoesNotRestartAndTheCapHoldsTheCount) {
    ParticleSystem& system = MakeSystem();
    // The rate and the long lifetime together would pass 50 within the first tenth of a second, so
    // the cap has to hold for the rest of the run.
    system.SetRateOverTime(1000);
    system.SetStartLifetime(10);
    system.SetMaxParticles(50);
    system.Play();
    engine.RunFrames(kSecond);
    system.Play();
    // The second Play came while the system was playing, and the time still reads the full second.
    EXPECT_NEAR(system.time(), 1.0, 1e-4);
    EXPECT_EQ(system.particleCount(), 50);
}

TEST_F(ParticleSystemTest, WithChildrenReachesTheActiveDescendantsOnly) {
    ParticleSystem& root = MakeSystem("root");
    ParticleSystem& child = MakeSystem("child", &root.transform());
    ParticleSystem& grandchild = MakeSystem("grandchild", &child.transform());
    ParticleSystem& hidden = MakeSystem("hidden", &root.transform());
    // Play passes over a child whose object is inactive, even though it hangs directly below the
    // root.
    hidden.gameObject().SetActive(false);

    root.Play();
    EXPECT_TRUE(root.isPlaying());
    EXPECT_TRUE(child.isPlaying());
    EXPECT_TRUE(grandchild.isPlaying());
    EXPECT_FALSE(hidden.isPlaying());

    // False keeps the call to this one system. The plain Stop on the child below also reaches the
    // grandchild.
    root.Stop(false);
    EXPECT_FALSE(root.isPlaying());
    EXPECT_TRUE(child.isPlaying());
    child.Stop();
    EXPECT_FALSE(grandchild.isPlaying());

    child.Play(false);
    EXPECT_TRUE(child.isPlaying());
    EXPECT_FALSE(grandchild.isPlaying());
}

TEST_F(ParticleSystemTest, DeactivationClearsAndActivationPlaysOnAwake) {
    ParticleSystem& system = MakeSystem();
    system.SetPlayOnAwake(true);
    // Setting the flag on an active object does not start it here; turning the object off and on
    // does.
    system.gameObject().SetActive(false);
    system.gameObject().SetActive(true);
    EXPECT_TRUE(system.isPlaying());
    engine.RunFrames(kSecond);
    ASSERT_GT(system.particleCount(), 0);

    // Turning the object off drops the particles and resets the time, where Stop would have let
    // them die out.
    system.gameObject().SetActive(false);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_EQ(system.time(), 0);

    system.SetPlayOnAwake(false);
    system.gameObject().SetActive(true);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, CloningCopiesTheSettingsButNotThePlayback) {
    ParticleSystem& original = MakeSystem();
    // The rate, lifetime and cap are given values other than those of MakeSystem, so the copy can
    // only have them from the original. Play makes sure there is playback that could wrongly be
    // copied.
    original.SetDuration(2.5f);
    original.SetLoop(false);
    original.SetEmissionEnabled(false);
    original.SetRateOverTime(30);
    original.SetStartLifetime(0.25f);
    original.SetMaxParticles(7);
    original.Play();

    ParticleSystem& copy = world.Instantiate(original);

    EXPECT_FLOAT_EQ(copy.duration(), 2.5f);
    EXPECT_FALSE(copy.loop());
    EXPECT_FALSE(copy.playOnAwake());
    EXPECT_FALSE(copy.emissionEnabled());
    EXPECT_FLOAT_EQ(copy.rateOverTime(), 30);
    EXPECT_FLOAT_EQ(copy.startLifetime(), 0.25f);
    EXPECT_EQ(copy.maxParticles(), 7);
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_EQ(copy.TypeName(), "ParticleSystem");
}

}  // namespace
}  // namespace engine
