/*
 * Passes the static preference calls on to the PreferenceStore held by Installed<PreferenceStore>,
 * keeping no state of its own. The store is looked up again at each read or write, so Use has to
 * come before the first of them, and a newly installed store serves from the next call on.
 */
#include "platform/engine/storage/PlayerPrefs.h"

#include "platform/engine/Errors.h"
#include "platform/engine/Installed.h"

namespace engine {

namespace {

PreferenceStore& Store() {
    return Installed<PreferenceStore>::Get(
        "No preference store is in use: the application must call PlayerPrefs::Use with a store first.");
}

}  // namespace

void PlayerPrefs::Use(PreferenceStore* store) {
    Installed<PreferenceStore>::Use(store);
}
// Asks for the pointer directly, not through Store(), so the message above plays no part.
PreferenceStore* PlayerPrefs::Current() {
    return Installed<PreferenceStore>::Current();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}

}  // namespace engine
