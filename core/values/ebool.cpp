/*
 * Reads bools from text through one shared reader, whose FormatError either reaches the caller or
 * becomes a false return.
 */
#include "core/values/ebool.h"

#include "core/values/NumberText.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {

ebool ebool::Parse(std::string_view text) {
    return ebool(TextForm<bool>::Read(text), false);
}

bool ebool::TryParse(std::string_view text, ebool& result) {
    try {
        result = ebool(TextForm<bool>::Read(text), false);
        return true;
    } catch (const engine::FormatError&) {
        // Replaces the caller's old value, so false here can also mean failure.
        result = ebool(false, false);
        return false;
    }
}

}  // namespace TorvaneInt::SmartVariables
