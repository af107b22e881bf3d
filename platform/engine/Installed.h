#pragma once

#include "platform/engine/Errors.h"

namespace engine {

// The one instance of a service that a static facade (StoredPreferences, Screen, Host, Localization) works on.
// The application installs it and keeps it alive while installed.
template <class Service>
class Installed {
public:
    static void Use(Service* service) { current_ = service; }
    static Service* Current() { return current_; }
    // The installed service; none is an InvalidOperationError with the given message.
    static Service& Get(const char* missingMessage) {
        if (current_ == nullptr)
            throw InvalidOperationError(missingMessage);
        return *current_;
    }

private:
    static inline Service* current_ = nullptr;
};

}  // namespace engine
