/*
 * Formats and parses floats and converts them to decimals. The overloads differ only in where the
 * format, style and culture come from, and they end in the shared single-precision text routines.
 * Parse reports bad text by failing, TryParse by its return value.
 */
#include "core/values/efloat.h"

#include <cmath>

#include "core/values/NumberText.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {

namespace {
// Applies only to the overloads that take no style; a style passed by the caller replaces it
// entirely.
constexpr NumberStyles kDefaultStyle = NumberStyles::Float | NumberStyles::AllowThousands;
}

efloat::operator engine::Decimal() const {
    const float value = Get();
    constexpr float kDecimalRangeEnd = 79228162514264337593543950336.0f;  // 2^96
    // The limit itself is excluded, since the largest decimal is 2^96 - 1.
    if (!std::isfinite(value) || std::fabs(value) >= kDecimalRangeEnd) {
        throw engine::OverflowError("Value was either too large or too small for a Decimal.");
    }
    return engine::Decimal(SingleDecimalText(value));
}

// An empty format stands for the default one.
std::string efloat::ToString() const {
    return FormatSingle(Get(), {}, NumberFormatInfo::CurrentInfo());
}

std::string efloat::ToString(std::string_view format) const {
    return FormatSingle(Get(), format, NumberFormatInfo::CurrentInfo());
}

std::string efloat::ToString(const IFormatProvider& provider) const {
    return FormatSingle(Get(), {}, provider.GetNumberFormat());
}

std::string efloat::ToString(std::string_view format, const IFormatProvider& provider) const {
    return FormatSingle(Get(), format, provider.GetNumberFormat());
}

efloat efloat::Parse(std::string_view text, const IFormatProvider& provider) {
    return Parse(text, kDefaultStyle, provider);
}

efloat efloat::Parse(std::string_view text, NumberStyles style, const IFormatProvider& provider) {
    efloat result(0.0f);
    // Empty text returns 0 here without reaching the parser, whatever the style. TryParse has no
    // such shortcut and hands empty text to its parser.
    if (!text.empty()) {
        result.Set(ParseSingle(text, style, provider.GetNumberFormat()));
    }
    return result;
}

efloat efloat::Parse(std::string_view text, NumberStyles style) {
    return Parse(text, style, CultureInfo::CurrentCulture());
}

bool efloat::TryParse(std::string_view text, NumberStyles style, const IFormatProvider& provider, efloat& result) {
    float value = 0;
    const bool parsed = TryParseSingle(text, style, provider.GetNumberFormat(), value);
    // Runs whether or not parsing worked, so the caller's earlier value and its automatic
    // encryption setting are both replaced.
    result = efloat(value);
    return parsed;
}

bool efloat::TryParse(std::string_view text, efloat& result) {
    return TryParse(text, kDefaultStyle, CultureInfo::CurrentCulture(), result);
}

}  // namespace TorvaneInt::SmartVariables
