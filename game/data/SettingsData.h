#pragma once

#include <string>

#include "platform/engine/storage/JsonRecord.h"

namespace Project_Karvold {

// The stored settings record, written as {"Sound":true,"Music":false,"Language":"RU"}.
struct SettingsData {
    bool Sound = true;
    bool Music = true;
    std::string Language;
};

KARVOLD_JSON_RECORD(SettingsData, Sound, Music, Language)

}  // namespace Project_Karvold
