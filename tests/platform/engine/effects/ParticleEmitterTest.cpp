/*
 * Runs particle emitters on the engine's headless clock and checks when they play, how many
 * particles live, and where those particles go. Tests set an emitter up, call Play, advance time
 * with RunFrames and then read its state; 60 frames are one second, so expected counts and
 * positions follow from rate, lifetime and speed. Playing, emitting and having live particles are
 * separate states, and many tests drive them apart. A second fixture builds on the first to test
 * motion, colour, size and direction.
 */
#include "platform/engine/effects/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/EffectsTypes.h"

namespace engine {
namespace {

// Frames of the headless clock: 60 a second.
constexpr int kSecond = 60;

// Each test gets an engine of its own. The order of the members matters: world is a reference
// taken from engine, so engine has to be declared, and so built, before it.
class ParticleEmitterTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEffectsTypes(engine::TypeRegistry::Instance()); }

    // A system that waits for Play: 10 particles a second, each living half a second.
    ParticleEmitter& MakeSystem(const std::string& name = "effect", Transform* parent = nullptr) {
        auto& system = world.CreateSceneObject(name, parent).AddComponent<ParticleEmitter>();
        system.SetPlayOnCreate(false);
        system.SetEmissionRate(10);
        system.SetLifetime(0.5f);
        return system;
    }

    Engine engine;
    World& world = engine.world();
};

// One row of the duration test: whether the emitter loops, how many frames it runs, and what it
// should report afterwards.
struct DurationCase {
    bool loop;
    int frames;
    bool playing;
    double time;  // seconds played
};

TEST_F(ParticleEmitterTest, ASystemThatDoesNotLoopStopsPlayingAfterItsDuration) {
    // The duration of 1.5 s is 90 frames. After 85 the emitter still plays, at about 1.417 s;
    // after 95 it has stopped and its time stays at 1.5. A looping emitter goes on, and its time
    // keeps counting past the duration: 240 frames read 4.0 s, not a remainder.
    const DurationCase cases[] = {
        {false, kSecond * 3 / 2 - 5, true, 1.5 - 5.0 / kSecond},
        {false, kSecond * 3 / 2 + 5, false, 1.5},
        {true, kSecond * 4, true, 4.0},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE((c.loop ? "looping, " : "once, ") + std::to_string(c.frames) + " frames");
        ParticleEmitter& system = MakeSystem();
        system.SetDuration(1.5f);
        system.SetLoop(c.loop);
        system.Play();
        EXPECT_TRUE(system.isPlaying());

        engine.RunFrames(c.frames);

        EXPECT_EQ(system.isPlaying(), c.playing);
        EXPECT_EQ(system.isEmitting(), c.playing);
        EXPECT_NEAR(system.time(), c.time, 1e-4);
        Destroy(&system.sceneObject());
    }
}

TEST_F(ParticleEmitterTest, ParticlesAreBornAtTheRateAndLiveTheirLifetime) {
    ParticleEmitter& system = MakeSystem();
    EXPECT_EQ(system.particleCount(), 0);
    system.Play();
    engine.RunFrames(2 * kSecond);
    // Births and deaths balance at rate times lifetime, 10 * 0.5 = 5. The tolerance of one allows
    // for a birth or death that falls on the frame being read.
    EXPECT_NEAR(system.particleCount(), 5, 1) << "10 a second for half a second each";
    for (double left : system.RemainingLifetimes()) {
        EXPECT_GT(left, 0);
        EXPECT_LE(left, 0.5);
    }

    system.SetEmissionEnabled(false);
    // This is 36 frames, or 0.6 s, just longer than the lifetime of 0.5 s, so even the youngest
    // particle is gone. Turning emission off leaves the emitter playing, unlike Stop further down.
    engine.RunFrames(kSecond * 6 / 10);
    EXPECT_EQ(system.particleCount(), 0) << "without emission the living ones die out";
    EXPECT_TRUE(system.isPlaying());
    EXPECT_FALSE(system.isEmitting());

    system.SetEmissionEnabled(true);
    engine.RunFrames(kSecond);
    EXPECT_NEAR(system.particleCount(), 5, 1);

    system.Stop();
    EXPECT_FALSE(system.isPlaying());
    EXPECT_GT(system.particleCount(), 0) << "stopping does not kill the particles alive";
    engine.RunFrames(kSecond * 6 / 10);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleEmitterTest, TheEndOfTheDurationEndsTheEmissionButNotTheParticles) {
    ParticleEmitter& system = MakeSystem();
    system.SetLoop(false);
    system.SetDuration(1);
    system.Play();

    // At 1.1 s the emitter has been over for 0.1 s. Particles born after 0.6 s still live, those
    // of about 0.7, 0.8, 0.9 and 1.0 s, hence four. Half a second later, at 1.6 s, the last has
    // died too.
    engine.RunFrames(kSecond + 6);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_NEAR(system.particleCount(), 4, 1) << "born in the last half second of the duration";
    engine.RunFrames(kSecond / 2);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleEmitterTest, PlayingAgainDoesNotRestartAndTheCapHoldsTheCount) {
    ParticleEmitter& system = MakeSystem();
    // Uncapped, this would give about 1000 particles in the second that runs, and none would die
    // in that time, so the count of 50 comes from the cap alone.
    system.SetEmissionRate(1000);
    system.SetLifetime(10);
    system.SetMaxParticles(50);
    system.Play();
    engine.RunFrames(kSecond);
    system.Play();
    // A restart would have put the time back to zero.
    EXPECT_NEAR(system.time(), 1.0, 1e-4);
    EXPECT_EQ(system.particleCount(), 50);
}

// Play and Stop reach down the hierarchy by default, to grandchildren as well; passing false
// limits them to the emitter itself. Stopping the root alone leaves the child playing, and the
// child's own Stop then takes the grandchild with it.
TEST_F(ParticleEmitterTest, WithChildrenReachesTheActiveDescendantsOnly) {
    ParticleEmitter& root = MakeSystem("root");
    ParticleEmitter& child = MakeSystem("child", &root.transform());
    ParticleEmitter& grandchild = MakeSystem("grandchild", &child.transform());
    ParticleEmitter& hidden = MakeSystem("hidden", &root.transform());
    hidden.sceneObject().SetActive(false);

    root.Play();
    EXPECT_TRUE(root.isPlaying());
    EXPECT_TRUE(child.isPlaying());
    EXPECT_TRUE(grandchild.isPlaying());
    EXPECT_FALSE(hidden.isPlaying());

    root.Stop(false);
    EXPECT_FALSE(root.isPlaying());
    EXPECT_TRUE(child.isPlaying());
    child.Stop();
    EXPECT_FALSE(grandchild.isPlaying());

    child.Play(false);
    EXPECT_TRUE(child.isPlaying());
    EXPECT_FALSE(grandchild.isPlaying());
}

TEST_F(ParticleEmitterTest, DeactivationClearsAndActivationPlaysOnCreate) {
    ParticleEmitter& system = MakeSystem();
    system.SetPlayOnCreate(true);
    // The setting is read on activation, so the object is switched off and on again to make it
    // take effect.
    system.sceneObject().SetActive(false);
    system.sceneObject().SetActive(true);
    EXPECT_TRUE(system.isPlaying());
    engine.RunFrames(kSecond);
    ASSERT_GT(system.particleCount(), 0);

    // Deactivation does more than Stop: the live particles go at once and the time returns to
    // zero.
    system.sceneObject().SetActive(false);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_EQ(system.time(), 0);

    system.SetPlayOnCreate(false);
    system.sceneObject().SetActive(true);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleEmitterTest, CloningCopiesTheSettingsButNotThePlayback) {
    ParticleEmitter& original = MakeSystem();
    original.SetDuration(2.5f);
    original.SetLoop(false);
    original.SetEmissionEnabled(false);
    original.SetEmissionRate(30);
    original.SetLifetime(0.25f);
    original.SetMaxParticles(7);
    // The original has to be playing, or the check that the copy is not would prove nothing.
    original.Play();

    ParticleEmitter& copy = world.Clone(original);

    EXPECT_FLOAT_EQ(copy.duration(), 2.5f);
    EXPECT_FALSE(copy.loop());
    EXPECT_FALSE(copy.playOnCreate());
    EXPECT_FALSE(copy.emissionEnabled());
    EXPECT_FLOAT_EQ(copy.emissionRate(), 30);
    EXPECT_FLOAT_EQ(copy.lifetime(), 0.25f);
    EXPECT_EQ(copy.maxParticles(), 7);
    EXPECT_FALSE(copy.isPlaying());
    EXPECT_EQ(copy.TypeName(), "ParticleEmitter");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Adds an emitter with a known origin, speed and seed, so that a particle's position can be worked
// out from its age.
class ParticleMotionTest : public ParticleEmitterTest {
protected:
    // Ten particles a second, living one second, from (1, 2, 3).
    ParticleEmitter& MovingSystem(int seed) {
        ParticleEmitter& system = MakeSystem();
        system.transform().SetPosition({1, 2, 3});
        system.SetLifetime(1);
        system.SetStartSpeed(2);
        system.SetSeed(seed);
        system.Stop();  // it began playing as it was added; the seed takes at the next Play
        return system;
    }
};

// Follows one particle to the middle of its life of one second. Height is 2 + 2 * 0.5 - 0.5 * 4 *
// 0.25 = 2.5, each changing colour channel is halfway at 0.5, and size is 0.2 + 0.8 * 0.5 = 0.6.
TEST_F(ParticleMotionTest, StraightUpParticlesRiseFallAndChangeOverTheirLife) {
    ParticleEmitter& system = MovingSystem(1);
    system.SetSpreadAngle(0);
    system.SetGravity(4);
    system.SetStartColor({1, 0, 0, 1});
    system.SetEndColor({0, 0, 1, 0});
    system.SetStartSize(0.2f);
    system.SetEndSize(1.0f);
    system.Play();
    engine.RunFrames(kSecond / 10);  // the first particle is born at the end of this tenth of a second
    // Stopping right after the first birth keeps it the only particle, while the next 30 frames
    // still age and move it.
    system.Stop();
    engine.RunFrames(kSecond / 2);

    const std::vector<ParticleEmitter::Particle> particles = system.Particles();
    ASSERT_EQ(particles.size(), 1u);
    const ParticleEmitter::Particle& p = particles[0];
    const float age = 0.5f;
    EXPECT_NEAR(p.position.x, 1, 1e-4);
    EXPECT_NEAR(p.position.y, 2 + 2 * age - 0.5f * 4 * age * age, 1e-3);
    EXPECT_NEAR(p.position.z, 3, 1e-4);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
    EXPECT_NEAR(p.size, 0.6f, 1e-3);
}

TEST_F(ParticleMotionTest, DirectionsStayInsideTheSpreadAndRepeatWithTheSeed) {
    struct Run {
        int seed;
        float spread;
        float tilt;  // degrees about z: the spread is around the object's up, wherever that points
    };
    // The first two runs are identical and must give equal directions; the third changes only the
    // seed and must differ. The fourth turns the emitter on its side with a narrower spread, to
    // show that the angle is measured from the object's own up.
    const Run runs[] = {{.seed = 7, .spread = 30, .tilt = 0},
                        {.seed = 7, .spread = 30, .tilt = 0},
                        {.seed = 8, .spread = 30, .tilt = 0},
                        {.seed = 7, .spread = 10, .tilt = -90}};
    std::vector<std::vector<Vector3>> seen;
    for (const Run& run : runs) {
        ParticleEmitter& system = MovingSystem(run.seed);
        system.SetSpreadAngle(run.spread);
        system.transform().SetRotation(Quaternion::Euler({0, 0, run.tilt}));
        const Vector3 up = system.transform().up();
        system.Play();
        engine.RunFrames(kSecond);
        std::vector<Vector3> directions;
        for (const ParticleEmitter::Particle& p : system.Particles()) {
            // A particle still at the origin has no direction to normalise.
            if (p.position == Vector3{1, 2, 3})
                continue;  // born this very instant
            const Vector3 direction = (p.position - Vector3{1, 2, 3}).Normalized();
            // Rounding can take the dot product of two unit vectors slightly past 1, where acos
            // gives not-a-number and the comparison below would fail.
            const float degrees = std::acos(std::clamp(Vector3::Dot(direction, up), -1.0f, 1.0f)) * math::kRad2Deg;
            EXPECT_LE(degrees, run.spread + 0.01f);
            directions.push_back(direction);
        }
        // About ten are born in the second. The lower bound leaves room for one skipped at the
        // origin and for one on the frame boundary, and it keeps the loop above from passing with
        // nothing to check.
        EXPECT_GE(directions.size(), 8u);
        seen.push_back(directions);
        Destroy(&system.sceneObject());
        engine.RunFrames(1);
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_NE(seen[0], seen[2]);
}

}  // namespace
}  // namespace engine
