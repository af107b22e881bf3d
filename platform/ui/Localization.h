#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/LocalizationTable.h"

namespace engine {
class Services;
}

namespace toolkit {

// The table the objects of a world show their texts from (engine/Services.h); none is an InvalidOperationError.
LocalizationTable& TextsIn(const engine::Services& services);

// The localisation table as the game reaches it: static operations on the table the application installed.
// Using them while none is installed throws engine::InvalidOperationError.
class Localization {
public:
    // nullptr uninstalls. The caller keeps the table alive while it is installed.
    static void Use(LocalizationTable* table);
    static LocalizationTable* Current();

    static std::string Get(std::string_view key) { return Table().Get(key); }
    template <class... Args>
    static std::string Format(std::string_view key, const Args&... args) {
        return Table().Format(key, args...);
    }
    static const std::string& Language() { return Table().Language(); }
    static void SetLanguage(std::string_view language) { Table().SetLanguage(language); }
    static const std::vector<std::string>& KnownLanguages() { return Table().KnownLanguages(); }

private:
    static LocalizationTable& Table();
};

}  // namespace toolkit
