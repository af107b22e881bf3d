/*
 * Passes the choice of the table in use on to engine::Installed, which holds the pointer for the
 * whole program.
 */
#include "platform/ui/Localization.h"

#include "platform/engine/Installed.h"

namespace toolkit {

void Localization::Use(LocalizationTable* table) {
    engine::Installed<LocalizationTable>::Use(table);
}

LocalizationTable* Localization::Current() {
    return engine::Installed<LocalizationTable>::Current();
}

// The static operations in the header go through here, so each meets the same error when no table
// is installed.
LocalizationTable& Localization::Table() {
    return engine::Installed<LocalizationTable>::Get(
        "No localisation table is in use: the application must call Localization::Use with a table first.");
}

}  // namespace toolkit
