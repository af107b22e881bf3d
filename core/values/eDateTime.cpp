/*
 * Turns text into date-times, with the shorter overloads filling in default styles or the current
 * culture before the fullest overload calls the text parser.
 */
#include "core/values/eDateTime.h"

namespace TorvaneInt::SmartVariables {

eDateTime eDateTime::Parse(std::string_view text, const IFormatProvider& provider) {
    return Parse(text, provider, DateTimeStyles::None);
}

eDateTime eDateTime::Parse(std::string_view text, const IFormatProvider&, DateTimeStyles styles) {
    return eDateTime(ParseDateTime(text, styles));
}

bool eDateTime::TryParse(std::string_view text, const IFormatProvider&, DateTimeStyles styles, eDateTime& result) {
    engine::DateTime value;
    const bool parsed = TryParseDateTime(text, styles, value);
    // Assigned on both paths, so a failed parse still overwrites what the caller had in result.
    result = eDateTime(value);
    return parsed;
}

bool eDateTime::TryParse(std::string_view text, eDateTime& result) {
    return TryParse(text, CultureInfo::CurrentCulture(), DateTimeStyles::None, result);
}

}  // namespace TorvaneInt::SmartVariables
