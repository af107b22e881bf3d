/*
 * Reaches the localisation table either as the one installed for the whole application or through
 * a world's services, with one shared message for when there is none.
 */
#include "platform/ui/Localization.h"

#include "platform/engine/Installed.h"
#include "platform/engine/Services.h"

namespace toolkit {

void Localization::Use(LocalizationTable* table) {
    engine::Installed<LocalizationTable>::Use(table);
}

// Unlike Table, this passes no message on and hands back a pointer.
LocalizationTable* Localization::Current() {
    return engine::Installed<LocalizationTable>::Current();
}

namespace {
constexpr const char* kNoTable =
    "No localisation table is in use: the application must call Localization::Use with a table first.";
}

LocalizationTable& Localization::Table() {
    return engine::Installed<LocalizationTable>::Get(kNoTable);
}

LocalizationTable& TextsIn(const engine::Services& services) {
    return services.Get<LocalizationTable>(kNoTable);
}

}  // namespace toolkit
