/*
 * Forwards preference reads and writes to one installed store. Each static operation looks the
 * store up again through Installed, so nothing is cached here and a store swapped in with Use
 * serves the very next call. PreferencesIn takes another route: it asks the Services object it is
 * given.
 */
#include "platform/engine/storage/StoredPreferences.h"

#include "platform/engine/Errors.h"
#include "platform/engine/Installed.h"
#include "platform/engine/Services.h"

namespace engine {

namespace {

// Both lookups pass this text, so a caller gets the same explanation whichever of the two finds no
// store.
constexpr const char* kNoStore =
    "No preference store is in use: the application must call StoredPreferences::Use with a store first.";

PreferenceStore& Store() {
    return Installed<PreferenceStore>::Get(kNoStore);
}

}  // namespace

PreferenceStore& PreferencesIn(const Services& services) {
    return services.Get<PreferenceStore>(kNoStore);
}

void StoredPreferences::Use(PreferenceStore* store) {
    Installed<PreferenceStore>::Use(store);
}
PreferenceStore* StoredPreferences::Current() {
    return Installed<PreferenceStore>::Current();
}

int StoredPreferences::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void StoredPreferences::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
std::string StoredPreferences::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void StoredPreferences::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool StoredPreferences::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void StoredPreferences::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void StoredPreferences::DeleteAll() {
    Store().DeleteAll();
}

}  // namespace engine
