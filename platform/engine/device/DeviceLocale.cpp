/*
 * Picks the locale value that decides a category: LC_ALL, then the category's own variable, then
 * LANG, and "C" if all are empty.
 */
#include "platform/engine/device/DeviceLocale.h"

#include <cstdlib>

namespace engine {

namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::string_view DeviceLocale::Numbers() {
    return Choose(Variable("LC_ALL"), Variable("LC_NUMERIC"), Variable("LANG"));
}

std::string_view DeviceLocale::Choose(std::string_view lcAll, std::string_view category, std::string_view lang) {
    for (std::string_view value : {lcAll, category, lang}) {
        // A variable set to nothing counts as unset.
        if (!value.empty()) {
            return value;
        }
    }
    return "C";
}

}  // namespace engine
