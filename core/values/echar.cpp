/*
 * Converts between a character and its text, with reading and writing both going through the same
 * text form.
 */
#include "core/values/echar.h"

#include "core/values/NumberText.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {

std::string echar::ToString() const {
    // Write fills this buffer and returns the length used, so the string is built from that count
    // and needs no terminator.
    char text[TextForm<char16_t>::kCapacity];
    return std::string(text, TextForm<char16_t>::Write(Get(), text));
}

echar echar::Parse(std::string_view text) {
    return echar(TextForm<char16_t>::Read(text), false);
}

bool echar::TryParse(std::string_view text, echar& result) {
    try {
        result = echar(TextForm<char16_t>::Read(text), false);
        return true;
    } catch (const engine::FormatError&) {
        result = echar(u'\0', false);
        return false;
    }
}

}  // namespace TorvaneInt::SmartVariables
