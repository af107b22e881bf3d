/*
 * Writes one error line for an exception that Guard caught, shaped as Type.callback on 'object':
 * kind: message.
 */
#include "platform/engine/Guard.h"

#include <string>

#include "platform/engine/Log.h"

namespace engine::detail {

void LogEscaped(const Component& component, const char* callback, std::string_view kind, const char* message) {
    Log::Error(component.TypeName() + "." + callback + " on '" + component.name() + "': " + std::string(kind) + ": " +
               message);
}

}  // namespace engine::detail
