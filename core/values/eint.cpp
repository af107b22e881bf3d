/*
 * Turns the held int into text and back by passing plain values between the scrambled base class
 * and the NumberText functions. Each shorter overload fills in a default (empty format, integer
 * style or current culture), so one place per operation does the work.
 */
#include "core/values/eint.h"

#include "core/values/NumberText.h"

namespace TorvaneInt::SmartVariables {

std::string eint::ToString() const {
    return FormatInt32(Get(), {}, NumberFormatInfo::CurrentInfo());
}

std::string eint::ToString(std::string_view format) const {
    return FormatInt32(Get(), format, NumberFormatInfo::CurrentInfo());
}

std::string eint::ToString(const IFormatProvider& provider) const {
    return FormatInt32(Get(), {}, provider.GetNumberFormat());
}

std::string eint::ToString(std::string_view format, const IFormatProvider& provider) const {
    return FormatInt32(Get(), format, provider.GetNumberFormat());
}

eint eint::Parse(std::string_view text, const IFormatProvider& provider) {
    return Parse(text, NumberStyles::Integer, provider);
}

eint eint::Parse(std::string_view text, NumberStyles style, const IFormatProvider& provider) {
    // Empty text skips the parser and gives 0, whereas TryParse hands empty text to the parser
    // like other input.
    eint result(0);
    if (!text.empty()) {
        result.Set(ParseInt32(text, style, provider.GetNumberFormat()));
    }
    return result;
}

eint eint::Parse(std::string_view text, NumberStyles style) {
    return Parse(text, style, CultureInfo::CurrentCulture());
}

bool eint::TryParse(std::string_view text, NumberStyles style, const IFormatProvider& provider, eint& result) {
    std::int32_t value = 0;
    const bool parsed = TryParseInt32(text, style, provider.GetNumberFormat(), value);
    // Assigned on both outcomes, so a failed parse overwrites the caller's earlier value.
    result = eint(value);
    return parsed;
}

bool eint::TryParse(std::string_view text, eint& result) {
    return TryParse(text, NumberStyles::Integer, CultureInfo::CurrentCulture(), result);
}

}  // namespace TorvaneInt::SmartVariables
