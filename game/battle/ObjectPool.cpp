/*
 * Maps object names back to template names, compares name keys and words the errors for the pool
 * template, keeping no state between calls.
 */
#include "game/battle/ObjectPool.h"

#include <algorithm>

namespace Project_Karvold::pooling {

namespace {
constexpr std::string_view CLONE_SUFFIX = "(Clone)";
}

// Scans left to right and skips each suffix whole, so "Orc(Clone)(Clone)" gives "Orc" and a name
// without the suffix comes back unchanged.
std::string TemplateNameOf(std::string_view objectName) {
    std::string name;
    name.reserve(objectName.size());
    for (std::size_t at = 0; at < objectName.size();) {
        if (objectName.substr(at, CLONE_SUFFIX.size()) == CLONE_SUFFIX) {
            at += CLONE_SUFFIX.size();
        } else {
            name += objectName[at++];
        }
    }
    return name;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // ASCII only, whatever the process's locale: the same content gives the same lookups everywhere.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The four-iterator form also compares lengths, so "ORC" does not match "orcs" and neither
    // range is read past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string NotSupportedMessage(std::string_view key, std::string_view pooledType) {
    return "Pool does not support " + std::string(key) + " as " + std::string(pooledType);
}

std::string DuplicateTemplateMessage(std::string_view name) {
    return "There is more then one '" + std::string(name) + "' prefab in the folder";
}

}  // namespace Project_Karvold::pooling
