/*
 * Checks the Decimal and DateTime value types and the clocks that feed DateTime::UtcNow. Decimal
 * is tested through its text: scale, rounding, range and equality. DateTime is tested through its
 * tick count, from calendar parts to ticks and back. The clock tests then run an engine and show
 * which source the time comes from: a headless engine supplies its virtual start plus game time,
 * while a windowed engine, or none, leaves the system clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Decimal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"

namespace engine {
namespace {

// The scale is the number of digits after the point and survives printing, so 12.50 keeps its
// zero. A plus sign, leading zeros and the sign of a zero are dropped.
TEST(Decimal, TextKeepsItsScaleAndSign) {
    struct Case {
        const char* text;
        const char* printed;
        int scale;
    };
    // The largest magnitude is 2^96 - 1, the 29-digit number ending in 335. In the rounding rows a
    // tie ending in 15 goes up to 2 and one ending in 25 goes down to 2, while 250001 is past the
    // tie and gives 3. In the last row one decimal place would need the digits ending in 336, one
    // too many, so the value falls back to scale 0 and ends in 034.
    const Case cases[] = {
        {"12.50", "12.50", 2},
        {"-0.5", "-0.5", 1},
        {"+3", "3", 0},
        {".5", "0.5", 1},
        {"7.", "7", 0},
        {"-0.00", "0.00", 2},
        {"007", "7", 0},
        {"79228162514264337593543950335", "79228162514264337593543950335", 0},
        {"-79228162514264337593543950335", "-79228162514264337593543950335", 0},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001", 28},
        // Past 28 places the digits round half to even.
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002", 28},
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002", 28},
        {"0.000000000000000000000000000250001", "0.0000000000000000000000000003", 28},
        // The fraction does not fit beside this integral part and rounds it.
        {"79228162514264337593543950334.5", "79228162514264337593543950334", 0},
        {"7922816251426433759354395033.56", "7922816251426433759354395034", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Decimal d(c.text);
        EXPECT_EQ(d.ToString(), c.printed);
        EXPECT_EQ(d.Scale(), c.scale);
    }
}

TEST(Decimal, BadTextIsRefused) {
    // Blanks, a comma, an exponent and a sign or point without digits are all format errors, not
    // zeros.
    for (const char* text : {"", "-", ".", "1.2.3", "abc", "1,5", " 1", "1e3", "--1"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Decimal{std::string_view(text)}, FormatError);
    }
    // The first is one above the largest value. The second is a tie on an odd last digit, so
    // rounding to even would carry it to that same number.
    for (const char* text : {"79228162514264337593543950336", "79228162514264337593543950335.5"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Decimal{std::string_view(text)}, OverflowError);
    }
}

// 4294967296 is 2^32, one more than 32 bits hold. The smallest int64 has no positive counterpart
// in its own type, so its magnitude cannot be had by plain negation.
TEST(Decimal, FromInt64) {
    for (const std::int64_t value :
         {std::int64_t{0}, std::int64_t{-12}, std::int64_t{4294967296}, std::numeric_limits<std::int64_t>::min(),
          std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(value);
        const Decimal d(value);
        EXPECT_EQ(d.ToString(), std::to_string(value));
        EXPECT_EQ(d.IsNegative(), value < 0);
    }
}

TEST(Decimal, EqualityIsByValue) {
    struct Case {
        Decimal a, b;
        bool equal;
    };
    // The last pair has the same digits and differs in scale alone, so comparing digits without
    // the scale would call them equal. In the pair before it, the added zero still fits in 96
    // bits.
    const Case cases[] = {
        {Decimal("12.5"), Decimal("12.50"), true},
        {Decimal(std::int64_t{-12}), Decimal("-12.000"), true},
        {Decimal("0"), Decimal("-0.00"), true},
        {Decimal("1"), Decimal("-1"), false},
        {Decimal("0.1"), Decimal("0.01"), false},
        {Decimal("0"), Decimal("0.0000000000000000000000000001"), false},
        {Decimal("7922816251426433759354395033.0"), Decimal("7922816251426433759354395033"), true},
        // Scaling the larger one up leaves 96 bits: they cannot be equal.
        {Decimal("79228162514264337593543950335"), Decimal("7922816251426433759354395033.5"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.ToString() + " vs " + c.b.ToString());
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

// The dates sit at the edges of the calendar rules: 2000 has a 29 February, 1900 has none, and 31
// December 2024 is day 366. The first and last years bound the range.
TEST(DateTime, CalendarPartsRoundTrip) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0},         {2000, 2, 29, 12, 30, 15}, {1900, 3, 1, 0, 0, 0},
        {2024, 12, 31, 23, 59, 59}, {2001, 1, 1, 0, 0, 1},     {9999, 12, 31, 23, 59, 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        const DateTime t(c.year, c.month, c.day, c.hour, c.minute, c.second);
        const DateTime back = DateTime::FromTicks(t.Ticks());
        EXPECT_EQ(back, t);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.Hour(), c.hour);
        EXPECT_EQ(back.Minute(), c.minute);
        EXPECT_EQ(back.Second(), c.second);
    }
}

TEST(DateTime, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime().Ticks(), 0);
    // One day is 86,400 seconds of 10,000,000 ticks each. The dates below follow from it: 1
    // January 2000 is 730,119 days after the start and 1 January 1970 is 719,162.
    EXPECT_EQ(DateTime(1, 1, 2).Ticks(), 864'000'000'000);
    EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630'822'816'000'000'000);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    // The largest value is the last tick of the last second, not the start of that second.
    EXPECT_EQ(DateTime::MaxValue().Ticks() - DateTime(9999, 12, 31, 23, 59, 59).Ticks(), DateTime::kTicksPerSecond - 1);
}

TEST(DateTime, OutOfRangeIsRefused) {
    // One tick below the range and one above it. The error is caught by hand because the parameter
    // it names is checked too.
    for (const std::int64_t ticks : {std::int64_t{-1}, DateTime::kMaxTicks + 1}) {
        SCOPED_TRACE(ticks);
        try {
            DateTime::FromTicks(ticks);
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "ticks");
        }
    }
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // Each row breaks one part and keeps the others valid. 29 February is refused in 2023 and also
    // in 1900, a century year that is no leap year.
    const Case cases[] = {{0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {2023, 13, 1, 0, 0, 0},
                          {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2023, 4, 31, 0, 0, 0},
                          {2023, 1, 0, 0, 0, 0},  {2023, 1, 1, 24, 0, 0}, {2023, 1, 1, 0, 60, 0},
                          {2023, 1, 1, 0, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day) + " " +
                     std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" + std::to_string(c.second));
        EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second), ArgumentError);
    }
}

TEST(DateTime, OrdersByTicks) {
    const DateTime earlier(2024, 2, 28, 23, 59, 59);
    // The time defaults to midnight, so the two moments are one second apart, across a day that
    // exists because 2024 is a leap year.
    const DateTime later(2024, 2, 29);
    EXPECT_LT(earlier, later);
    EXPECT_GT(later, earlier);
    EXPECT_NE(earlier, later);
    EXPECT_EQ(later, DateTime::FromTicks(later.Ticks()));
    EXPECT_LT(DateTime::MinValue(), DateTime::MaxValue());
}

// Reads the UTC clock in every fixed step and every frame, next to the game time of that moment.
class ClockReader : public Component {
public:
    // The callbacks a component wants are declared here, and this one asks for both.
    ClockReader() { TakePart(engine::phases::kFixedStep | engine::phases::kFrame); }
    struct Reading {
        std::int64_t ticks;
        double gameTime;
    };
    void OnFixedStep(const engine::Frame& /*frame*/) override {
        readings.push_back({DateTime::UtcNow().Ticks(), Clock::GameSeconds()});
    }
    void OnFrame(const engine::Frame& /*frame*/) override {
        readings.push_back({DateTime::UtcNow().Ticks(), Clock::GameSeconds()});
    }
    std::vector<Reading> readings;
};

TEST(UtcClock, AHeadlessEngineReadsItsStartPlusTheGameTimeInStepsAndFrames) {
    EngineOptions options;
    options.targetFrameRate = 4;  // frames of 0.25 s, exact in binary
    options.virtualClockStart = DateTime(2024, 3, 1, 12, 0, 0);
    Engine engine(options);
    const std::int64_t start = options.virtualClockStart.Ticks();
    EXPECT_EQ(DateTime::UtcNow().Ticks(), start);

    auto& reader = engine.world().CreateSceneObject("Clock").AddComponent<ClockReader>();
    // 83.25 s at 4 frames a second is 333 frames. Each gives a reading, and the fixed steps add
    // more, hence the count above 333 below.
    engine.RunSeconds(83.25);
    EXPECT_EQ(DateTime::UtcNow().Ticks() - start, 832'500'000);  // 83.25 s

    ASSERT_GT(reader.readings.size(), 333u);
    std::int64_t previous = start;
    for (const ClockReader::Reading& r : reader.readings) {
        SCOPED_TRACE(r.gameTime);
        // The game time of a fixed step need not be exact in binary, so the product is rounded to
        // the nearest tick instead of cut off.
        EXPECT_EQ(r.ticks, start + std::llround(r.gameTime * DateTime::kTicksPerSecond));
        EXPECT_GE(r.ticks, previous);
        previous = r.ticks;
    }
}

// Real time since start-up follows the virtual clock of a headless run, frame by frame, whatever the machine's speed.
TEST(RealTime, AHeadlessEngineReadsItsFrameTime) {
    EngineOptions options;
    options.targetFrameRate = 4;
    Engine engine(options);
    EXPECT_EQ(Clock::RealSeconds(), 0.0);
    engine.RunFrames(3);
    // Three frames of 0.25 s add up without rounding, so an exact comparison holds.
    EXPECT_EQ(Clock::RealSeconds(), 0.75);
}

TEST(UtcClock, AWindowOrNoEngineReadsTheSystemClock) {
    // Cuts the system time down to whole seconds and counts them from 1970 in ticks.
    const auto systemTicks = [] {
        const auto since =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
        return DateTime(1970, 1, 1).Ticks() + since.count() * DateTime::kTicksPerSecond;
    };
    const auto expectSystemTime = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::int64_t before = systemTicks();
        const std::int64_t read = DateTime::UtcNow().Ticks();
        EXPECT_GE(read, before);
        // The bound is cut to a whole second, so it may lie almost a second behind the value read.
        // A read at 10.9 s is compared with 10 + 1 = 11 s.
        EXPECT_LE(read, systemTicks() + DateTime::kTicksPerSecond);
    };
    // Has to come before the engine below is built, as it checks the case without one.
    expectSystemTime("no engine");
    EngineOptions options;
    options.headless = false;
    Engine engine(options);
    engine.RunFrames(2);
    expectSystemTime("a window");
}

}  // namespace
}  // namespace engine
