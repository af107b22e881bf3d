/*
 * Writes a number through a custom format by reading one section of it twice. FormatCustom picks
 * the section by zero or sign, and the first reading counts placeholders, finds the point and
 * gathers scaling, after which the digits are rounded to the places shown. The second reading
 * copies text and fills the placeholders, adding separators, symbols and an exponent on the way.
 * Both readings have to step over quotes, escapes and exponents alike, because the second relies
 * on placeholder positions counted in the first. The NumberBuffer is rescaled and rounded in
 * place, so afterwards it no longer holds the original number.
 */
#include "core/values/CustomNumberFormat.h"

#include <cstddef>
#include <vector>

namespace TorvaneInt::SmartVariables::detail {
namespace {

constexpr std::string_view kPerMille = "\u2030";
constexpr std::size_t kGroupSize = 3;

// The format as a run of characters that ends at its end or at a '\0', whichever comes first.
struct FormatText {
    std::string_view text;

    bool At(std::size_t i, char c) const { return i < text.size() && text[i] == c; }
    bool Ends(std::size_t i) const { return i >= text.size() || text[i] == '\0'; }
    // i must not lie past the end, where compare throws; a tail shorter than the symbol compares
    // unequal.
    bool PerMilleAt(std::size_t i) const { return text.compare(i, kPerMille.size(), kPerMille) == 0; }
    // A UTF-8 sequence is one character: an escape takes all of its bytes.
    std::size_t CharLength(std::size_t i) const {
        // Bytes of the form 10xxxxxx continue a character, so an escaped "‰" is passed over as
        // three bytes and does not scale the number.
        std::size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
            ++length;
        }
        return length;
    }
};

// Where section `section` (0 positive, 1 negative, 2 zero) starts; 0, the first section, when it is missing or
// empty.
std::size_t FindSection(const FormatText& format, int section) {
    if (section == 0) {
        return 0;
    }
    std::size_t src = 0;
    while (!format.Ends(src)) {
        const char ch = format.text[src++];
        switch (ch) {
            case '\'':
            case '"':
                while (!format.Ends(src) && format.text[src++] != ch) {
                }
                break;
            case '\\':
                if (!format.Ends(src)) {
                    ++src;
                }
                break;
            case ';':
                // With section 2, "a;b;c" counts down at both semicolons and returns the offset of
                // "c", while "a;b" runs out and gives 0.
                if (--section != 0) {
                    break;
                }
                if (!format.Ends(src) && format.text[src] != ';') {
                    return src;
                }
                return 0;
            default:
                break;
        }
    }
    return 0;
}

// Starting at an 'E' or 'e' followed by what makes it an exponent ("0", "+0", "-0").
bool IsExponent(const FormatText& format, std::size_t src) {
    return format.At(src, '0') || ((format.At(src, '+') || format.At(src, '-')) && format.At(src + 1, '0'));
}

// The least number of digits only pads: 3 with 'E', two digits and a plus gives "E+03", and a
// longer exponent is written whole.
void AppendExponent(std::string& out, const NumberFormatInfo& info, int value, char expChar, int minDigits,
                    bool positiveSign) {
    out.push_back(expChar);
    if (value < 0) {
        out.append(info.NegativeSign);
        value = -value;
    } else if (positiveSign) {
        out.append(info.PositiveSign);
    }
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) {
        out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    out.append(digits);
}

}  // namespace

void FormatCustom(std::string& out, NumberBuffer& number, std::string_view formatText, const NumberFormatInfo& info) {
    const FormatText format{formatText};
    int digitCount = 0;
    int decimalPos = 0;
    int firstDigit = 0;
    int lastDigit = 0;
    bool scientific = false;
    bool thousandSeps = false;
    std::size_t section = FindSection(format, number.count == 0 ? 2 : number.negative ? 1 : 0);

    // A section is read once to learn its layout, and again when rounding makes the number zero and there is a
    // section for zero.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandSeps = false;
        int thousandPos = -1;
        int thousandCount = 0;
        int scaleAdjust = 0;
        std::size_t src = section;
        while (!format.Ends(src) && format.text[src] != ';') {
            const char ch = format.text[src++];
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == 0x7FFFFFFF) {
                        firstDigit = digitCount;
                    }
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) {
                        decimalPos = digitCount;
                    }
                    break;
                case ',':
                    // What a comma means depends on what follows it. thousandPos holds the
                    // placeholder count at the latest run of commas and thousandCount the length
                    // of that run. In "#,#," the second comma shows that the first stood between
                    // digits, which turns grouping on, and is itself left as a possible scale.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (!format.Ends(src) && format.text[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (!format.Ends(src)) {
                        src += format.CharLength(src);
                    }
                    break;
                case 'E':
                case 'e':
                    if (IsExponent(format, src)) {
                        // These zeros belong to the exponent and must not count as placeholders.
                        // The first increment passes the sign or the first zero.
                        while (++src < format.text.size() && format.text[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    if (format.PerMilleAt(src - 1)) {
                        scaleAdjust += 3;
                        src += kPerMille.size() - 1;
                    }
                    break;
            }
        }
        if (decimalPos < 0) {
            decimalPos = digitCount;
        }
        if (thousandPos >= 0) {
            // Commas right before the point scale instead of grouping: "0,," has thousandPos 1,
            // decimalPos 1 and thousandCount 2, so the scale drops by 6 and 12000000 shows as 12.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (number.count != 0) {
            // scale is the number of digits before the point, so changing it multiplies by a power
            // of ten without touching the digits. With "0.0%", 0.256 goes from scale 0 to 2 and
            // keeps 2 + 2 - 1 = 3 digits, giving "25.6%". A scientific layout keeps one digit per
            // placeholder.
            number.scale += scaleAdjust;
            RoundNumber(number, scientific ? digitCount : number.scale + digitCount - decimalPos);
            if (number.count == 0) {
                // The number has rounded to zero. The next round takes the branch for a zero
                // count, so the scale is not adjusted twice and there are at most two rounds.
                // Without a zero section, a number that used the negative section goes back to the
                // first one.
                const std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            // No negative zero, and a zero with places ("0.00" of a decimal) shows no digits.
            number.negative = false;
            number.scale = 0;
        }
        break;
    }

    // Both now count from the point: "#,##0.00" turns firstDigit 3 and lastDigit 6 into 1 place
    // needed before the point and -2 for two after it.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = 0;
    // How many more digits the number has before the point than the section shows (more than zero: they all go
    // out at the first placeholder), or how many placeholders have no digit (less than zero).
    int adjust = 0;
    // digPos is the place of the next digit: 1 for the units, 0 for the first decimal, then
    // negative. A scientific layout fills its placeholders from the first one and leaves the
    // difference to the exponent.
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        digPos = number.scale > decimalPos ? number.scale : decimalPos;
        adjust = number.scale - decimalPos;
    }

    // The separators are written going forwards, so the places that take one are counted from the right first.
    std::vector<int> separatorAfter;
    if (thousandSeps && !info.NumberGroupSeparator.empty()) {
        const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        // Forced leading zeros are grouped as well: 5 in "0,000" has one digit but four places to
        // show, and gives "0,005".
        const int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int place = static_cast<int>(kGroupSize); numDigits > place; place += static_cast<int>(kGroupSize)) {
            separatorAfter.push_back(place);
        }
    }
    const auto appendSeparator = [&] {
        // This has to run after a digit is written and before digPos moves on. For 1234567 the
        // places are 3 and 6, so separators follow the digits at digPos 7 and 4.
        if (thousandSeps && digPos > 1 && !separatorAfter.empty() && digPos == separatorAfter.back() + 1) {
            out.append(info.NumberGroupSeparator);
            separatorAfter.pop_back();
        }
    };

    // Section 0 also stands in for a missing negative section, so the sign is needed there. It
    // goes out before any literal text of the section.
    if (number.negative && section == 0) {
        out.append(info.NegativeSign);
    }

    bool decimalWritten = false;
    const char* cur = number.digits;
    std::size_t src = section;
    while (!format.Ends(src) && format.text[src] != ';') {
        const char ch = format.text[src++];
        // The point sets this off too, so ".00" still shows the whole part of 12.5 and gives
        // "12.50".
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                out.push_back(*cur != '\0' ? *cur++ : '0');
                appendSeparator();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit = '\0';
                // This placeholder lies left of the number's first digit and shows a zero only
                // from the section's first '0' on.
                if (adjust < 0) {
                    ++adjust;
                    digit = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Once the digits run out, zeros continue only up to the section's last '0':
                    // 1.5 in "0.00#" gives "1.50".
                    digit = *cur != '\0' ? *cur++ : digPos > lastDigit ? '0' : '\0';
                }
                if (digit != '\0') {
                    out.push_back(digit);
                    appendSeparator();
                }
                --digPos;
                break;
            }
            case '.':
                // Only the first point counts.
                if (digPos != 0 || decimalWritten) {
                    break;
                }
                // The point needs something after it, a forced zero or a remaining digit, so 5 in
                // "0.##" is written as "5".
                if (lastDigit < 0 || (decimalPos < digitCount && *cur != '\0')) {
                    out.append(info.NumberDecimalSeparator);
                    decimalWritten = true;
                }
                break;
            case '%':
                out.append(info.PercentSymbol);
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (!format.Ends(src) && format.text[src] != ch) {
                    out.push_back(format.text[src++]);
                }
                if (!format.Ends(src)) {
                    ++src;
                }
                break;
            case '\\':
                if (!format.Ends(src)) {
                    const std::size_t length = format.CharLength(src);
                    out.append(format.text.substr(src, length));
                    src += length;
                }
                break;
            case 'E':
            case 'e': {
                if (!scientific || !IsExponent(format, src)) {
                    // Not (or no longer) an exponent: the letter and what follows it are text.
                    out.push_back(ch);
                    // The sign and zeros of a second exponent are copied here, because the first
                    // reading did not count those zeros as placeholders.
                    if (!scientific) {
                        if (format.At(src, '+') || format.At(src, '-')) {
                            out.push_back(format.text[src++]);
                        }
                        while (format.At(src, '0')) {
                            out.push_back(format.text[src++]);
                        }
                    }
                    break;
                }
                const bool positiveSign = format.At(src, '+');
                int minDigits = format.At(src, '0') ? 1 : 0;
                while (++src < format.text.size() && format.text[src] == '0') {
                    ++minDigits;
                }
                // The exponent makes up for the places before the point: 1234 in "0.00E+0" is
                // rounded to the digits 123 with scale 4, so the exponent is 4 - 1 = 3 and the
                // text "1.23E+3".
                AppendExponent(out, info, number.count == 0 ? 0 : number.scale - decimalPos, ch,
                               minDigits > 10 ? 10 : minDigits, positiveSign);
                scientific = false;
                break;
            }
            default:
                if (format.PerMilleAt(src - 1)) {
                    out.append(info.PerMilleSymbol);
                    src += kPerMille.size() - 1;
                } else {
                    out.push_back(ch);
                }
                break;
        }
    }
}

}  // namespace TorvaneInt::SmartVariables::detail
