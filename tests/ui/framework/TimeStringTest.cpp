/*
 * Checks that seconds, given as double or float, become clock text cut down to whole seconds, and
 * that values without a clock form are refused with an error naming the parameter.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/engine/Errors.h"
#include "ui/framework/TimeString.h"

namespace TorvaneInt::UI::testing {
namespace {

TEST(TimeString, MinutesBelowAnHourHoursFromThenOn) {
    struct Case {
        double seconds;
        bool bold = false;
        std::string text;
    };
    // Fractions are dropped, never rounded: 3599.5 stays 59:59 and does not reach the hour form.
    // Hours are not wrapped into days, so 360'000 gives 100 hours.
    const Case cases[] = {
        {.seconds = 0, .text = "0:00"},
        {.seconds = 5, .text = "0:05"},
        {.seconds = 59.99, .text = "0:59"},
        {.seconds = 75.9, .text = "1:15"},
        {.seconds = 600, .text = "10:00"},
        {.seconds = 3599.5, .text = "59:59"},
        {.seconds = 3600, .bold = true, .text = "[b]1:00:00[/b]"},
        {.seconds = 3725, .text = "1:02:05"},
        {.seconds = 360'000, .text = "100:00:00"},
        {.seconds = 75, .bold = true, .text = "[b]1:15[/b]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeString::Get(c.seconds, c.bold), c.text) << c.seconds;
        EXPECT_EQ(TimeString::Get(static_cast<float>(c.seconds), c.bold), c.text) << c.seconds << " as a float";
    }
}

TEST(TimeString, RefusesWhatAClockCannotShow) {
    // Cutting -0.5 to whole seconds would give 0, yet it must be refused too. 1e19 is finite but
    // exceeds a signed 64-bit integer.
    for (const double seconds :
         {-1.0, -0.5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e19}) {
        try {
            TimeString::Get(seconds, false);
            ADD_FAILURE() << seconds << " gave no error";
        } catch (const engine::ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "seconds") << seconds;
        }
    }
}

}  // namespace
}  // namespace TorvaneInt::UI::testing
