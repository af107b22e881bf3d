/*
 * Covers eDateTime as an immutable date and time with a precision of one second: arithmetic,
 * formatting, numeric forms, parsing and the copy used for JSON. Most tests start from one shared
 * moment and convert results back to the engine's DateTime, so that they compare plain values.
 * Formatting and parsing are checked against the invariant culture's texts, month first and on a
 * 24-hour clock. TimeSpan takes hours, minutes and seconds, or days in front when it gets four
 * numbers.
 */
#include "core/values/eDateTime.h"

#include <gtest/gtest.h>

#include <string>

#include "core/values/ValuesJson.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {
namespace {

using engine::DateTime;
using engine::TimeSpan;

const DateTime kMorning = DateTime(2024, 6, 15, 10, 15, 30);

TEST(EDateTime, KeepsWholeSecondsOnly) {
    // The fraction is cut off, not rounded: 10:15:30.750 stays 10:15:30 and does not become
    // 10:15:31.
    const eDateTime held = kMorning.AddMilliseconds(750);
    EXPECT_EQ(DateTime(held), kMorning);
    EXPECT_EQ(held.ToString(), "06/15/2024 10:15:30");
}

TEST(EDateTime, OperationsReturnNewValues) {
    const eDateTime held = kMorning;
    EXPECT_EQ(DateTime(held.AddDays(1)), DateTime(2024, 6, 16, 10, 15, 30));
    EXPECT_EQ(DateTime(held), kMorning) << "the held value never changes";
    EXPECT_EQ(DateTime(held.Add(TimeSpan(1, 2, 3))), DateTime(2024, 6, 15, 11, 17, 33));
    EXPECT_EQ(DateTime(held + TimeSpan(0, 0, 30)), DateTime(2024, 6, 15, 10, 16, 0));
    EXPECT_EQ(DateTime(held - TimeSpan(10, 15, 30)), DateTime(2024, 6, 15));
    // A day that the target month lacks moves back to its last day: 31 January plus one month
    // gives 29 February in a leap year, and 29 February minus one year gives the 28th.
    EXPECT_EQ(DateTime(eDateTime(DateTime(2024, 1, 31)).AddMonths(1)), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(eDateTime(DateTime(2024, 2, 29)).AddYears(-1)), DateTime(2023, 2, 28));
    EXPECT_EQ(held - DateTime(2024, 6, 14, 10, 15, 30), TimeSpan(1, 0, 0, 0));
    EXPECT_EQ(held - eDateTime(kMorning), TimeSpan());
    EXPECT_EQ(DateTime(2024, 6, 15, 10, 15, 31) - held, TimeSpan(0, 0, 1));
    // The result would lie beyond the last representable date, which is an argument error and does
    // not wrap round.
    EXPECT_THROW(eDateTime(eDateTime::MaxValue).AddDays(1), engine::ArgumentError);
}

TEST(EDateTime, TextForms) {
    const eDateTime held = kMorning;
    // A single letter names a standard format and longer text is a custom pattern. The percent
    // sign makes one letter custom, so "%d" gives the day 15 where "d" gives the whole date.
    // Quoted letters are copied as they are, as in "10h15".
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {.format = "d", .text = "06/15/2024"},
        {.format = "D", .text = "Saturday, 15 June 2024"},
        {.format = "f", .text = "Saturday, 15 June 2024 10:15"},
        {.format = "g", .text = "06/15/2024 10:15"},
        {.format = "M", .text = "June 15"},
        {.format = "o", .text = "2024-06-15T10:15:30.0000000"},
        {.format = "R", .text = "Sat, 15 Jun 2024 10:15:30 GMT"},
        {.format = "s", .text = "2024-06-15T10:15:30"},
        {.format = "u", .text = "2024-06-15 10:15:30Z"},
        {.format = "y", .text = "2024 June"},
        {.format = "h:mm tt", .text = "10:15 AM"},
        {.format = "ddd d MMM yy", .text = "Sat 15 Jun 24"},
        {.format = "%d", .text = "15"},
        {.format = "HH'h'mm", .text = "10h15"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(held.ToString(c.format), c.text) << c.format;
    }
    EXPECT_EQ(held.ToShortTimeString(), "10:15");
    EXPECT_EQ(held.ToLongTimeString(), "10:15:30");
    EXPECT_EQ(held.ToShortDateString(), "06/15/2024");
    EXPECT_EQ(held.ToLongDateString(), "Saturday, 15 June 2024");
    EXPECT_EQ(held.GetDateTimeFormats('t'), std::vector<std::string>{"10:15"});
    EXPECT_EQ(held.GetDateTimeFormats().size(), 19u);
    EXPECT_THROW(held.ToString("Q"), engine::FormatError);
    EXPECT_EQ(held.ToBinary(), kMorning.Ticks());
    // Counts steps of 100 nanoseconds from the start of 1601, with the held time taken as UTC and
    // not shifted by a local zone.
    EXPECT_EQ(held.ToFileTimeUtc(), 133'629'201'300'000'000);
    // The whole part counts days from 30 December 1899, so noon on the 31st is 1.5.
    EXPECT_DOUBLE_EQ(eDateTime(DateTime(1899, 12, 31, 12, 0, 0)).ToOADate(), 1.5);
    // Before that day the fraction is still the time of day and is added away from zero: one day
    // back at 06:00 is -1.25, not -0.75.
    EXPECT_DOUBLE_EQ(eDateTime(DateTime(1899, 12, 29, 6, 0, 0)).ToOADate(), -1.25);
}

TEST(EDateTime, Parses) {
    const auto& invariant = CultureInfo::InvariantCulture();
    const struct {
        const char* text;
        DateTime value;
    } cases[] = {
        {.text = "06/15/2024 10:15:30", .value = kMorning},
        {.text = "6/15/2024 10:15:30 AM", .value = kMorning},
        {.text = "6/15/2024 1:05 PM", .value = DateTime(2024, 6, 15, 13, 5, 0)},
        {.text = "  2024-06-15T10:15:30  ", .value = kMorning},
        {.text = "Saturday, 15 June 2024 10:15:30", .value = kMorning},
        {.text = "15 Jun 2024", .value = DateTime(2024, 6, 15)},
        {.text = "06/15/24", .value = DateTime(2024, 6, 15)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTime(eDateTime::Parse(c.text, invariant)), c.value) << c.text;
    }
    EXPECT_EQ(DateTime(eDateTime::Parse("2024-06-15T10:15:30Z", invariant, DateTimeStyles::AdjustToUniversal)),
              kMorning);
    // The offset is taken off, so 12:15:30 at +02:00 becomes 10:15:30.
    EXPECT_EQ(DateTime(eDateTime::Parse("2024-06-15T12:15:30+02:00", invariant, DateTimeStyles::RoundtripKind)),
              kMorning);
    // Without this style a text that has just a time would take today's date; here it falls on the
    // first day of year 1.
    EXPECT_EQ(DateTime(eDateTime::Parse("10:15:30", invariant, DateTimeStyles::NoCurrentDateDefault)),
              DateTime(1, 1, 1, 10, 15, 30));
    // Besides empty and meaningless text these cover a day and a month that do not exist, an
    // unknown AM/PM mark, and hour 13 together with PM.
    for (const char* bad : {"", "2024-02-30", "13/15/2024", "soon", "10:15 XM", "6/15/2024 13:00 PM"}) {
        EXPECT_THROW(eDateTime::Parse(bad, invariant), engine::FormatError) << bad;
        // Starts from a real date so that the reset to the default DateTime on failure can be
        // seen.
        eDateTime result = kMorning;
        EXPECT_FALSE(eDateTime::TryParse(bad, result)) << bad;
        EXPECT_EQ(DateTime(result), DateTime());
    }
}

TEST(EDateTime, SerialisationCopyIsTheText) {
    eDateTime held(kMorning, false);
    // Fills the copy from the held value. For this type the copy is text in the general format,
    // not a number.
    held.OnBeforeSerialize();
    const nlohmann::json written = held;
    EXPECT_EQ(written["serializeValue"], "06/15/2024 10:15:30");
}

}  // namespace
}  // namespace TorvaneInt::SmartVariables
