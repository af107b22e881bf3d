#pragma once

#include <exception>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Errors.h"

namespace engine {

namespace detail {
void LogEscaped(const Component& component, const char* callback, std::string_view kind, const char* message);
}

// Calls one component callback; an error escaping it is logged with its kind and message, never rethrown, so that one
// fault never stops the frame.
template <class F>
void Guard(const Component& component, const char* callback, F&& call) {
    try {
        call();
    } catch (const Error& e) {
        detail::LogEscaped(component, callback, ToString(e.Kind()), e.what());
    } catch (const std::exception& e) {
        detail::LogEscaped(component, callback, "Exception", e.what());
    }
}

}  // namespace engine
