/*
 * Checks curve values against Hermite results worked out by hand, and the rules that keep a
 * curve's keys in order. A table of curve, time and expected value feeds one parameterised test,
 * and the named curves above it are shared by several rows. The plain tests cover what the table
 * cannot: the indices AddKey returns, refused keys, a time that is not a number, and a line whose
 * two ends share one time.
 */
#include "platform/engine/Curve.h"
#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

struct CurveCase {
    const char* name;
    KARVOLD_CASE_PRINTS_NAME(CurveCase)
    Curve curve;
    float t;
    float expected;
};

class CurveEvaluation : public testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluation, MatchesHermiteSegments) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name << " at t = " << c.t;
}

const Curve kLinear = Curve::Linear(0, 0, 1, 10);
const Curve kEase = Curve::EaseInOut(0, 0, 1, 1);
// Flat tangents over a segment of length 2: only the value basis functions count.
const Curve kFlat({{0, 0, 0, 0}, {2, 4, 0, 0}});
// Equal values, sloped tangents over a segment of length 2: the tangents must be scaled by the segment length.
const Curve kTangents({{0, 0, 0, 1}, {2, 0, 1, 0}});
// Two segments that meet at time 1, so evaluation has to pick the right one; halfway through
// either, flat tangents give 5.
const Curve kPeak({{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}});

// With s the fraction of the segment, flat tangents give 3s² - 2s³ of the rise: at s = 0.25 that
// is 0.15625, and times 4 it is 0.625 for kFlat. For kTangents at t = 0.5 the slope terms add up
// to 0.140625 - 0.046875 = 0.09375, and the segment length of 2 doubles that to 0.1875. Outside
// the keys the end value holds whatever the slope, and a curve without keys reads 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CurveEvaluation,
    testing::Values(CurveCase{"linear start", kLinear, 0.0f, 0.0f}, CurveCase{"linear quarter", kLinear, 0.25f, 2.5f},
                    CurveCase{"linear middle", kLinear, 0.5f, 5.0f}, CurveCase{"linear end", kLinear, 1.0f, 10.0f},
                    CurveCase{"before the first key", kLinear, -3.0f, 0.0f},
                    CurveCase{"after the last key", kLinear, 7.0f, 10.0f}, CurveCase{"ease middle", kEase, 0.5f, 0.5f},
                    CurveCase{"ease quarter", kEase, 0.25f, 0.15625f}, CurveCase{"flat tangents", kFlat, 0.5f, 0.625f},
                    CurveCase{"tangents scaled by segment", kTangents, 0.5f, 0.1875f},
                    CurveCase{"tangents at the middle", kTangents, 1.0f, 0.0f},
                    CurveCase{"second segment", kPeak, 1.5f, 5.0f}, CurveCase{"middle key", kPeak, 1.0f, 10.0f},
                    CurveCase{"first segment", kPeak, 0.5f, 5.0f},
                    CurveCase{"one key before", Curve({{1, 7, 3, 3}}), 0.0f, 7.0f},
                    CurveCase{"one key after", Curve({{1, 7, 3, 3}}), 5.0f, 7.0f},
                    CurveCase{"no keys", Curve(), 0.5f, 0.0f},
                    CurveCase{"constant", Curve::Constant(0, 1, 3), 0.4f, 3.0f}),
    karvold::testing::CaseName{});

// AddKey returns the index at which the key ends up, or -1 when it is refused.
TEST(Curve, KeysStaySortedAndTimesStayUnique) {
    Curve curve;
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    // A time that is already taken is refused, and the old value 10 stays.
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 5), -1);
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0);
    EXPECT_EQ(curve.Keys()[1].value, 10);
    EXPECT_EQ(curve.Keys()[2].time, 2);

    // The constructor sorts as well, and of two keys at one time it keeps the one listed first:
    // 10, not 11.
    const Curve unsorted({{3, 30, 0, 0}, {1, 10, 0, 0}, {1, 11, 0, 0}});
    ASSERT_EQ(unsorted.Length(), 2u);
    EXPECT_EQ(unsorted.Keys()[0].value, 10);
}

// Comparisons with NaN are false, so looking for a segment by comparing times cannot settle this
// case; the result is fixed here.
TEST(Curve, NanTimeReadsTheFirstKey) {
    EXPECT_EQ(kLinear.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// A slope would need a division by the zero time span; the curve keeps the start value 4 and drops
// the 8.
TEST(Curve, LinearOverEqualTimesIsOneFlatKey) {
    const Curve curve = Curve::Linear(1, 4, 1, 8);
    ASSERT_EQ(curve.Length(), 1u);
    EXPECT_EQ(curve.Evaluate(0), 4);
    EXPECT_EQ(curve.Evaluate(2), 4);
}

}  // namespace
}  // namespace engine
