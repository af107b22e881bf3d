#include "core/util/DeviceVibration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Installed.h"
#include "platform/engine/Log.h"
#include "platform/engine/device/Vibration.h"

namespace TorvaneInt::Extensions {
namespace {

struct Rumble {
    double at;
    std::int64_t milliseconds;  // 0: stopped
    bool operator==(const Rumble&) const = default;
};

class FakeMotor : public engine::IVibrationMotor {
public:
    void Rumble(std::int64_t milliseconds) override { calls.push_back({engine::Clock::GameSeconds(), milliseconds}); }
    void Stop() override { calls.push_back({engine::Clock::GameSeconds(), 0}); }
    std::vector<struct Rumble> calls;
};

// Drops the times, for tests where the order and length of the pulses are enough.
std::vector<std::int64_t> Lengths(const std::vector<Rumble>& calls) {
    std::vector<std::int64_t> lengths;
    for (const Rumble& call : calls) {
        lengths.push_back(call.milliseconds);
    }
    return lengths;
}

class DeviceVibrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
    }
    void TearDown() override {
        // The installed motor and the log sink both point into this fixture, so they are detached
        // before its members are destroyed.
        engine::Installed<engine::IVibrationMotor>::Use(nullptr);
        engine::Log::SetSink({});
    }
    void InstallMotor() { engine::Installed<engine::IVibrationMotor>::Use(&motor); }

    engine::Engine engine;
    FakeMotor motor;
    std::vector<std::string> logged;
};

TEST_F(DeviceVibrationTest, WithoutAMotorNothingHappensAndTheLogSaysSoOnce) {
    DeviceVibration::Vibrate();
    DeviceVibration::Vibrate(DeviceVibration::Presets::Nope);
    DeviceVibration::Cancel();
    engine.RunFrames(10);
    EXPECT_EQ(logged, std::vector<std::string>{"This device has no vibration motor: vibrations do nothing."});
}

TEST_F(DeviceVibrationTest, PresetsAndTheDefaultLength) {
    InstallMotor();
    // Once expects no motor call at all, an unknown value expects the same 50 ms pulse as Pop, and
    // a cancel shows as 0 because that is how the fake records a stop.
    const struct {
        const char* name;
        void (*vibrate)();
        std::vector<std::int64_t> lengths;
    } cases[] = {
        {"no argument", [] { DeviceVibration::Vibrate(); }, {400}},
        {"Once", [] { DeviceVibration::Vibrate(DeviceVibration::Presets::Once); }, {}},
        {"Pop", [] { DeviceVibration::Vibrate(DeviceVibration::Presets::Pop); }, {50}},
        {"Peek", [] { DeviceVibration::Vibrate(DeviceVibration::Presets::Peek); }, {100}},
        {"Nope", [] { DeviceVibration::Vibrate(DeviceVibration::Presets::Nope); }, {50, 50}},
        {"unknown preset", [] { DeviceVibration::Vibrate(static_cast<DeviceVibration::Presets>(9)); }, {50}},
        {"cancel", [] { DeviceVibration::Cancel(); }, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        motor.calls.clear();
        c.vibrate();
        // Long enough for the second pulse of Nope to fall within its own case and not the next
        // one's.
        engine.RunSeconds(1);
        EXPECT_EQ(Lengths(motor.calls), c.lengths);
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(DeviceVibrationTest, PatternPulsesFollowTheOffDurationsInGameTime) {
    InstallMotor();
    engine.RunFrames(3);
    const double start = engine::Clock::GameSeconds();
    DeviceVibration::Vibrate({0, 50, 50, 50}, -1);
    engine.RunSeconds(1);
    ASSERT_EQ(motor.calls.size(), 2u);
    EXPECT_EQ(motor.calls[0], (Rumble{start, 50})) << "an off duration of 0 starts the first pulse at once";
    const double frame = 1.0 / 60;
    EXPECT_GE(motor.calls[1].at, start + 0.1 - 1e-9);
    EXPECT_LT(motor.calls[1].at, start + 0.1 + frame + 1e-9);
}

TEST_F(DeviceVibrationTest, RepeatLoopsBackUntilCancelled) {
    InstallMotor();
    // Index 2 is where the loop resumes: 200 off and 50 on make the 250 ms. The fifth pulse would
    // be due at 1.1 s, after the run below ends.
    DeviceVibration::Vibrate({100, 50, 200, 50}, 2);  // then on 50 every 250 ms
    engine.RunSeconds(1.05);
    // Pulses at 0.1, 0.35, 0.6 and 0.85 s.
    EXPECT_EQ(Lengths(motor.calls), (std::vector<std::int64_t>{50, 50, 50, 50}));
    DeviceVibration::Cancel();
    // Cleared after the cancel, so its stop is not counted and anything recorded later would be a
    // pulse.
    motor.calls.clear();
    engine.RunSeconds(1);
    EXPECT_TRUE(motor.calls.empty());
}

// Such a loop never waits, so repeating it within a frame would hang the engine; the test passes
// by returning from the two frames with no pulse sent.
TEST_F(DeviceVibrationTest, ALoopOfZeroDurationsEndsInsteadOfSpinning) {
    InstallMotor();
    DeviceVibration::Vibrate({0, 0}, 0);
    engine.RunFrames(2);
    EXPECT_TRUE(motor.calls.empty());
}

// For two entries the repeat index may be 0 or 1, or -1 for no repeat, so 2 and -2 fall just
// outside; the third pattern has a negative duration. With an off time of 0 a pulse would start at
// once, so the empty list shows that the check comes first.
TEST_F(DeviceVibrationTest, BadPatternsAreRefused) {
    InstallMotor();
    EXPECT_THROW(DeviceVibration::Vibrate({0, 50}, 2), engine::ArgumentError);
    EXPECT_THROW(DeviceVibration::Vibrate({0, 50}, -2), engine::ArgumentError);
    EXPECT_THROW(DeviceVibration::Vibrate({0, -5}, -1), engine::ArgumentError);
    EXPECT_TRUE(motor.calls.empty());
}

}  // namespace
}  // namespace TorvaneInt::Extensions
