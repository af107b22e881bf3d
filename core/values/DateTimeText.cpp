/*
 * Turns DateTime values into text and back with fixed English names, and converts them between
 * local and universal time and to file times and OLE Automation dates. A standard letter is
 * expanded to a custom pattern, so one routine writes both kinds of format. Parsing takes no
 * pattern: the text is cut into tokens, these are sorted into date numbers, month, time and zone
 * offset, and then the order of the date numbers is settled and the value built. Nothing here asks
 * a value whether it is local or universal; that depends on the function called.
 */
#include "core/values/DateTimeText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {
namespace {

using engine::DateTime;
using engine::TimeSpan;

// Indexed by DayOfWeek(), Sunday first. The short names need the same order, because FindName
// returns one index for both lists.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 7> kAbbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 12> kAbbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The letters DateTimeFormats uses when it is given none, in the order of its results. Each needs
// a case in StandardPattern, which throws for a letter it does not have.
constexpr std::string_view kStandardLetters = "dDfFgGmMoOrRstTuUyY";
constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadDateTime = "String was not recognized as a valid DateTime.";
// Ticks from 0001-01-01 to 1970-01-01 and to 1601-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t kFileTimeEpochTicks = 504'911'232'000'000'000;

// Gives the custom pattern a one-letter format stands for. 'U' shares the pattern of 'F'; the
// difference is that FormatDateTime first converts the value to universal time.
std::string_view StandardPattern(char letter) {
    switch (letter) {
        case 'd':
            return "MM/dd/yyyy";
        case 'D':
            return "dddd, dd MMMM yyyy";
        case 'f':
            return "dddd, dd MMMM yyyy HH:mm";
        case 'F':
        case 'U':
            return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M':
            return "MMMM dd";
        case 'o':
        case 'O':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't':
            return "HH:mm";
        case 'T':
            return "HH:mm:ss";
        case 'u':
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y':
            return "yyyy MMMM";
        default:
            throw engine::FormatError(kBadFormat);
    }
}

// The local offset at a universal instant, in seconds.
long LocalOffsetAt(std::int64_t universalTicks) {
    // time_t counts seconds from 1970, so the ticks are moved to that origin first and earlier
    // instants become negative.
    const auto seconds = static_cast<std::time_t>((universalTicks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond);
    std::tm local{};
    // A time the library cannot convert is treated as having no offset.
    if (localtime_r(&seconds, &local) == nullptr) {
        return 0;
    }
    return local.tm_gmtoff;
}

// The least number of digits only pads: 7 with two digits gives "07", while 2024 with two stays
// "2024".
void AppendNumber(std::string& out, long long value, int minDigits) {
    char text[24];
    std::snprintf(text, sizeof text, "%0*lld", minDigits, value);
    out.append(text);
}

std::size_t RepeatCount(std::string_view format, std::size_t pos) {
    std::size_t n = 1;
    while (pos + n < format.size() && format[pos + n] == format[pos]) {
        ++n;
    }
    return n;
}

// Appends value to out by a custom pattern. A run of one letter is a single specifier whose length
// chooses the form, and used is how far the pattern moves on: the whole run, unless a case sets it
// otherwise.
void FormatCustom(std::string& out, const DateTime& value, std::string_view format) {
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        const std::size_t n = RepeatCount(format, i);
        std::size_t used = n;
        switch (c) {
            case 'd':
                if (n <= 2) {
                    AppendNumber(out, value.Day(), static_cast<int>(n));
                } else {
                    out.append(
                        (n == 3 ? kAbbreviatedDayNames : kDayNames)[static_cast<std::size_t>(value.DayOfWeek())]);
                }
                break;
            case 'M':
                if (n <= 2) {
                    AppendNumber(out, value.Month(), static_cast<int>(n));
                } else {
                    out.append(
                        (n == 3 ? kAbbreviatedMonthNames : kMonthNames)[static_cast<std::size_t>(value.Month() - 1)]);
                }
                break;
            case 'y':
                AppendNumber(out, n <= 2 ? value.Year() % 100 : value.Year(), static_cast<int>(n));
                break;
            case 'h':
                // Hours 0 and 12 both show as 12 on the twelve-hour clock, and 13 shows as 1.
                AppendNumber(out, value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, n >= 2 ? 2 : 1);
                break;
            case 'H':
                AppendNumber(out, value.Hour(), n >= 2 ? 2 : 1);
                break;
            case 'm':
                AppendNumber(out, value.Minute(), n >= 2 ? 2 : 1);
                break;
            case 's':
                AppendNumber(out, value.Second(), n >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                if (n > 7) {
                    throw engine::FormatError(kBadFormat);
                }
                // The ticks within a second are seven decimal digits. Dropping one digit per
                // missing place cuts instead of rounding, so 0.9996 seconds is "999" in "fff" and
                // never carries into the seconds.
                long long fraction = value.Ticks() % TimeSpan::kTicksPerSecond;
                for (std::size_t k = n; k < 7; ++k) {
                    fraction /= 10;
                }
                // The digits are gathered apart from out, so that stripping zeros for 'F' cannot
                // reach earlier text. Half a second in "FFF" is first "500" and then "5".
                std::string digits;
                AppendNumber(digits, fraction, static_cast<int>(n));
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') {
                        digits.pop_back();
                    }
                    // A point before no digits goes too.
                    if (digits.empty() && !out.empty() && out.back() == '.') {
                        out.pop_back();
                    }
                }
                out.append(digits);
                break;
            }
            case 't':
                out.append(n == 1 ? (value.Hour() < 12 ? "A" : "P") : (value.Hour() < 12 ? "AM" : "PM"));
                break;
            case 'g':
                out.append("A.D.");
                break;
            case 'z': {
                const long offset = LocalOffsetAt(value.Ticks());
                // The sign is taken off first so that both divisions work on a positive number:
                // -12600 seconds gives "-03:30" for "zzz".
                const long magnitude = offset < 0 ? -offset : offset;
                out.push_back(offset < 0 ? '-' : '+');
                AppendNumber(out, magnitude / 3600, n == 1 ? 1 : 2);
                if (n >= 3) {
                    out.push_back(':');
                    AppendNumber(out, magnitude / 60 % 60, 2);
                }
                break;
            }
            case 'K':
                // K adds nothing to the text, so the "o" format ends after its seven fraction
                // digits.
                used = 1;
                break;
            case '\'':
            case '"': {
                // Text between quotes is copied as it is, backslashes included, and a quote that
                // is never closed is an error.
                const std::size_t end = format.find(c, i + 1);
                if (end == std::string_view::npos) {
                    throw engine::FormatError(kBadFormat);
                }
                out.append(format.substr(i + 1, end - i - 1));
                used = end - i + 1;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) {
                    throw engine::FormatError(kBadFormat);
                }
                out.push_back(format[i + 1]);
                used = 2;
                break;
            case '%':
                // The percent sign writes nothing itself and only introduces what follows, so it
                // cannot stand last or before another one.
                if (i + 1 >= format.size() || format[i + 1] == '%') {
                    throw engine::FormatError(kBadFormat);
                }
                used = 1;
                break;
            default:
                out.push_back(c);
                used = 1;
                break;
        }
        i += used;
    }
}

// A text cut into numbers, words and single other characters; white space only separates.
struct Token {
    enum Kind { Number, Word, Mark } kind;
    // A view into the parsed text, which has to outlive the tokens.
    std::string_view text;
    int value = 0;
};

// Digits and letters are split even without a space between them: "02T03" gives 02, T and 03.
std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < text.size();) {
        // The character functions need a value in the range of unsigned char, and a plain char may
        // be negative.
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t end = i + 1;
        if (std::isspace(c) != 0) {
            i = end;
            continue;
        }
        if (std::isdigit(c) != 0) {
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) {
                ++end;
            }
            Token token{Token::Number, text.substr(i, end - i)};
            // Nine digits always fit an int. text keeps the full length, which TryParse uses to
            // refuse long date numbers and to recognize years.
            for (const char d : token.text.substr(0, 9)) {
                token.value = token.value * 10 + (d - '0');
            }
            tokens.push_back(token);
        } else if (std::isalpha(c) != 0) {
            while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])) != 0) {
                ++end;
            }
            tokens.push_back({Token::Word, text.substr(i, end - i)});
        } else {
            tokens.push_back({Token::Mark, text.substr(i, 1)});
        }
        i = end;
    }
    return tokens;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Returns the index in the lists, or -1 when neither has the word. A name has to match as a whole,
// so "Sep" is found and "Sept" is not.
template <std::size_t N>
int FindName(std::string_view word, const std::array<std::string_view, N>& names,
             const std::array<std::string_view, N>& abbreviated) {
    for (std::size_t i = 0; i < N; ++i) {
        if (EqualsIgnoringCase(word, names[i]) || EqualsIgnoringCase(word, abbreviated[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int FullYear(const Token& year) {
    // The written length decides, not the value: "29" is 2029 and "30" is 1930, but "0029" is the
    // year 29.
    if (year.text.size() <= 2) {
        // Two-digit years fall in 1930..2029.
        return year.value <= 29 ? 2000 + year.value : 1900 + year.value;
    }
    return year.value;
}

// Reports failure as an empty result, which ParseDateTime turns into a FormatError and
// TryParseDateTime into false.
std::optional<DateTime> TryParse(std::string_view text, DateTimeStyles styles) {
    const std::vector<Token> tokens = Tokenize(text);
    std::vector<Token> dateNumbers;
    // For month, hour and meridiem, -1 means not seen yet.
    int month = -1;
    int hour = -1;
    int minute = 0;
    int second = 0;
    std::int64_t fraction = 0;
    int meridiem = -1;  // 0 AM, 1 PM
    std::optional<long> offset;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        const auto mark = [&](std::size_t k, char c) {
            return k < tokens.size() && tokens[k].kind == Token::Mark && tokens[k].text[0] == c;
        };
        const auto number = [&](std::size_t k) { return k < tokens.size() && tokens[k].kind == Token::Number; };
        // A time starts with a number, ':' and another number, and only the first such group is
        // taken. i moves on two tokens for each further part, and the loop's own step passes the
        // last one.
        if (token.kind == Token::Number && mark(i + 1, ':') && number(i + 2) && hour < 0) {
            hour = token.value;
            minute = tokens[i + 2].value;
            i += 2;
            if (mark(i + 1, ':') && number(i + 2)) {
                second = tokens[i + 2].value;
                i += 2;
                if (mark(i + 1, '.') && number(i + 2)) {
                    // The fraction is filled up to seven digits to make ticks, so ".5" becomes
                    // 5000000; digits after the seventh are cut off.
                    std::string_view digits = tokens[i + 2].text.substr(0, 7);
                    for (std::size_t k = 0; k < 7; ++k) {
                        fraction = fraction * 10 + (k < digits.size() ? digits[k] - '0' : 0);
                    }
                    i += 2;
                }
            }
        } else if (token.kind == Token::Number) {
            // Separators are not remembered, only the order and length of the numbers, and a date
            // has at most three of them.
            if (token.text.size() > 4 || dateNumbers.size() == 3) {
                return std::nullopt;
            }
            dateNumbers.push_back(token);
        } else if (token.kind == Token::Word) {
            // Fixed words are tested before names. A T ahead of the time is passed over, a weekday
            // name is accepted without effect on the result, and an unknown word or a second month
            // name ends the parse.
            if (EqualsIgnoringCase(token.text, "AM") || EqualsIgnoringCase(token.text, "PM")) {
                meridiem = EqualsIgnoringCase(token.text, "PM") ? 1 : 0;
            } else if (EqualsIgnoringCase(token.text, "Z") || EqualsIgnoringCase(token.text, "GMT") ||
                       EqualsIgnoringCase(token.text, "UTC")) {
                offset = 0;
            } else if (EqualsIgnoringCase(token.text, "T") && hour < 0) {
            } else if (const int m = FindName(token.text, kMonthNames, kAbbreviatedMonthNames); m >= 0 && month < 0) {
                month = m + 1;
            } else if (FindName(token.text, kDayNames, kAbbreviatedDayNames) < 0) {
                return std::nullopt;
            }
        } else if ((token.text[0] == '+' || token.text[0] == '-') && hour >= 0 && number(i + 1)) {
            // A zone offset after the time: +hh, +hh:mm or +hhmm.
            const Token& hours = tokens[i + 1];
            // Four digits hold hours and minutes together: "+0530" gives 5 * 3600 + 30 * 60 =
            // 19800 seconds, the same as "+05:30". A '-' ahead of the time does not come here and
            // is just a date separator.
            long seconds =
                hours.text.size() == 4 ? (hours.value / 100) * 3600L + (hours.value % 100) * 60L : hours.value * 3600L;
            i += 1;
            if (mark(i + 1, ':') && number(i + 2)) {
                seconds += tokens[i + 2].value * 60L;
                i += 2;
            }
            // token was bound before i moved on, so it still refers to the sign.
            offset = token.text[0] == '-' ? -seconds : seconds;
        } else if (token.text.find_first_of("/-.,") == std::string_view::npos) {
            // Marks other than the date separators are refused, including a ':' that was not taken
            // as part of a time.
            return std::nullopt;
        }
    }
    if (hour >= 0 && meridiem >= 0) {
        // With AM or PM the hour has to be 1 to 12. The remainder turns 12 into 0 first, so 12 AM
        // is hour 0, 12 PM is 12 and 1 PM is 13.
        if (hour < 1 || hour > 12) {
            return std::nullopt;
        }
        hour = hour % 12 + (meridiem == 1 ? 12 : 0);
    }
    if (dateNumbers.empty() && month < 0 && hour < 0) {
        return std::nullopt;
    }

    int year = 0;
    int day = 0;
    const std::size_t count = dateNumbers.size();
    if (month < 0 && count == 3) {
        // A first number of more than two digits is the year; otherwise the month comes first.
        // "2024-03-05" and "03/05/2024" are both 5 March.
        if (dateNumbers[0].text.size() > 2) {
            year = FullYear(dateNumbers[0]);
            month = dateNumbers[1].value;
            day = dateNumbers[2].value;
        } else {
            month = dateNumbers[0].value;
            day = dateNumbers[1].value;
            year = FullYear(dateNumbers[2]);
        }
    } else if (month >= 0 && count == 2) {
        // With the month named, only day and year have to be told apart: "2024 Mar 5" starts with
        // the year, while "5 Mar 24" and "Mar 5, 2024" end with it.
        const bool yearFirst = dateNumbers[0].text.size() > 2;
        year = FullYear(dateNumbers[yearFirst ? 0 : 1]);
        day = dateNumbers[yearFirst ? 1 : 0].value;
    } else if (month >= 0 && count == 1) {
        const DateTime today = engine::DateTime::UtcNow();
        // "Mar 2024" is the first day of that month, while "Mar 5" is a day in the current year,
        // taken from universal time.
        if (dateNumbers[0].text.size() > 2) {
            year = FullYear(dateNumbers[0]);
            day = 1;
        } else {
            year = today.Year();
            day = dateNumbers[0].value;
        }
    } else if (count == 0 && month < 0) {
        // A time alone gets today's local date, or the date of a default DateTime when
        // NoCurrentDateDefault is set.
        const DateTime today =
            HasFlag(styles, DateTimeStyles::NoCurrentDateDefault) ? DateTime() : ToLocalTime(DateTime::UtcNow());
        year = today.Year();
        month = today.Month();
        day = today.Day();
    } else {
        // The parts do not make a date: a month name alone or with three numbers, or one or two
        // numbers without a month name.
        return std::nullopt;
    }
    if (hour < 0) {
        // A date alone means midnight. minute and second are still 0, because they are set only
        // together with the hour.
        hour = 0;
    }
    DateTime result;
    try {
        // The ranges of month, day, minute and second have not been tested up to here. An
        // ArgumentError raised by building the value becomes a failed parse and does not reach the
        // caller.
        result = DateTime(year, month, day, hour, minute, second).AddTicks(fraction);
    } catch (const engine::ArgumentError&) {
        return std::nullopt;
    }
    // RoundtripKind counts only for a text with its own zone offset; without one, the steps below
    // do not look at it.
    const bool universal =
        HasFlag(styles, DateTimeStyles::AdjustToUniversal) || HasFlag(styles, DateTimeStyles::RoundtripKind);
    try {
        if (offset) {
            // An offset in the text goes before AssumeUniversal: 10:00 with +02:00 is 08:00
            // universal time, returned like that or converted to local time.
            const DateTime utc = result.AddTicks(-*offset * TimeSpan::kTicksPerSecond);
            return universal ? utc : ToLocalTime(utc);
        }
        if (HasFlag(styles, DateTimeStyles::AssumeUniversal)) {
            return HasFlag(styles, DateTimeStyles::AdjustToUniversal) ? result : ToLocalTime(result);
        }
        // With neither an offset nor AssumeUniversal the text is taken as local time, and it is
        // returned as written unless universal time is asked for.
        if (HasFlag(styles, DateTimeStyles::AdjustToUniversal)) {
            return ToUniversalTime(result);
        }
    } catch (const engine::ArgumentError&) {
        return std::nullopt;
    }
    return result;
}

}  // namespace

std::string FormatDateTime(const engine::DateTime& value, std::string_view format) {
    std::string out;
    if (format.empty()) {
        format = "G";
    }
    // One character is always a standard letter. The day number alone therefore has to be written
    // "%d", because "d" gives the whole date.
    if (format.size() == 1) {
        const char letter = format[0];
        FormatCustom(out, letter == 'U' ? ToUniversalTime(value) : value, StandardPattern(letter));
        return out;
    }
    if (format.size() == 2 && format[0] == '%') {
        format.remove_prefix(1);
    }
    FormatCustom(out, value, format);
    return out;
}

std::vector<std::string> DateTimeFormats(const engine::DateTime& value, std::string_view formats) {
    if (formats.empty()) {
        formats = kStandardLetters;
    }
    std::vector<std::string> texts;
    for (const char letter : formats) {
        // There is one text per letter, in the order given; a letter without a standard pattern
        // makes the whole call throw.
        texts.push_back(FormatDateTime(value, std::string_view(&letter, 1)));
    }
    return texts;
}

engine::DateTime ParseDateTime(std::string_view text, DateTimeStyles styles) {
    const std::optional<DateTime> result = TryParse(text, styles);
    if (!result) {
        throw engine::FormatError(kBadDateTime);
    }
    return *result;
}

bool TryParseDateTime(std::string_view text, DateTimeStyles styles, engine::DateTime& result) {
    const std::optional<DateTime> parsed = TryParse(text, styles);
    // result is overwritten on failure too, with a default DateTime.
    result = parsed.value_or(DateTime());
    return parsed.has_value();
}

engine::DateTime ToLocalTime(const engine::DateTime& value) {
    const std::int64_t ticks = value.Ticks() + LocalOffsetAt(value.Ticks()) * TimeSpan::kTicksPerSecond;
    // Near either end of the range the offset could push the ticks outside it, so they are held at
    // the first or last valid tick.
    return DateTime::FromTicks(std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks));
}

engine::DateTime ToUniversalTime(const engine::DateTime& value) {
    // The offset at the local time taken as universal, corrected once for a change of offset between the two.
    long offset = LocalOffsetAt(value.Ticks());
    // Where the offset goes from +1 to +2 hours at 01:00 universal time, local 01:30 first gets
    // +2. That points to 23:30 the day before, where the offset is +1, so the result is 00:30.
    offset = LocalOffsetAt(value.Ticks() - offset * TimeSpan::kTicksPerSecond);
    const std::int64_t ticks = value.Ticks() - offset * TimeSpan::kTicksPerSecond;
    return DateTime::FromTicks(std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks));
}

// Takes value as local time, while ToFileTimeUtc takes it as universal time already.
std::int64_t ToFileTime(const engine::DateTime& value) {
    return ToFileTimeUtc(ToUniversalTime(value));
}

std::int64_t ToFileTimeUtc(const engine::DateTime& value) {
    // File times count the same 100-nanosecond ticks from 1601, so moving the origin is enough.
    // Earlier dates would be negative and are refused.
    const std::int64_t ticks = value.Ticks() - kFileTimeEpochTicks;
    if (ticks < 0) {
        throw engine::ArgumentError("Not a valid Win32 FileTime.", "fileTime");
    }
    return ticks;
}

double ToOADate(const engine::DateTime& value) {
    constexpr std::int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
    constexpr std::int64_t kDoubleDateOffset = 599'264'352'000'000'000;  // 1899-12-30
    // This is 0100-01-01: the first hundred years have 36524 days, less the 365 of the year 100.
    constexpr std::int64_t kMinOADateTicks = (36'524 - 365) * kTicksPerDay;
    constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
    std::int64_t ticks = value.Ticks();
    if (ticks == 0) {
        return 0.0;
    }
    // A time alone counts from the day the dates start at.
    if (ticks < kTicksPerDay) {
        ticks += kDoubleDateOffset;
    }
    if (ticks < kMinOADateTicks) {
        throw engine::OverflowError("Not a legal OleAut date.");
    }
    std::int64_t milliseconds = (ticks - kDoubleDateOffset) / TimeSpan::kTicksPerMillisecond;
    // Before the offset the whole days count down and the fraction still counts up.
    if (milliseconds < 0) {
        // 1899-12-29 18:00 is -21600000 milliseconds. Subtracting (86400000 - 21600000) * 2 gives
        // -151200000, which is -1.75 days: day -1 and three quarters of a day into it.
        const std::int64_t fraction = milliseconds % kMillisecondsPerDay;
        if (fraction != 0) {
            milliseconds -= (kMillisecondsPerDay + fraction) * 2;
        }
    }
    return static_cast<double>(milliseconds) / kMillisecondsPerDay;
}

// Copies the "G" text without a terminating '\0' and returns its length. out needs room for all of
// it, 19 characters with a four-digit year. Fractions of a second are not part of that text, so
// Read cannot bring them back.
std::size_t TextForm<engine::DateTime>::Write(const engine::DateTime& value, char* out) {
    const std::string text = FormatDateTime(value, "G");
    std::memcpy(out, text.data(), text.size());
    return text.size();
}

// A text that cannot be parsed ends in the FormatError of ParseDateTime, not in a default value.
engine::DateTime TextForm<engine::DateTime>::Read(std::string_view text) {
    return ParseDateTime(text);
}

}  // namespace TorvaneInt::SmartVariables
