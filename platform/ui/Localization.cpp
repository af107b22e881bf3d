#include "platform/ui/Localization.h"

#include "platform/engine/Errors.h"

namespace toolkit {

namespace {
LocalizationTable* current = nullptr;
}  // namespace

void Localization::Use(LocalizationTable* table) {
    current = table;
}
LocalizationTable* Localization::Current() {
    return current;
}

LocalizationTable& Localization::Table() {
    if (current == nullptr) {
        throw engine::InvalidOperationError(
            "No localisation table is in use: the application must call Localization::Use with a table first.");
    }
    return *current;
}

}  // namespace toolkit
