#pragma once

#include <string>
#include <string_view>

#include "platform/engine/storage/PreferenceStore.h"

namespace engine {

class Services;

// The store the objects of a world keep their preferences in (Services.h); none is an InvalidOperationError.
PreferenceStore& PreferencesIn(const Services& services);

// The stored preferences as the game reaches them: static operations on the store the application installed.
// Using any of them while no store is installed throws InvalidOperationError.
class StoredPreferences {
public:
    // Installs the store the operations use; nullptr uninstalls it. The caller keeps it alive while installed.
    static void Use(PreferenceStore* store);
    static PreferenceStore* Current();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace engine
