#pragma once

#include <typeindex>
#include <unordered_map>

#include "platform/engine/Errors.h"
#include "platform/engine/Installed.h"

namespace engine {

// The services a world's objects work with (stored preferences, the texts, ...), each found by its type. The host
// that runs the world hands it its services; one it did not hand over is the one installed for the process, which
// is how tests that build a bare engine give it theirs.
class Services {
public:
    // The caller keeps the service alive while the world may use it; nullptr takes it back.
    template <class T>
    void Provide(T* service) {
        if (service)
            provided_[std::type_index(typeid(T))] = service;
        else
            provided_.erase(std::type_index(typeid(T)));
    }
    // The service of type T, or null when there is none.
    template <class T>
    T* Find() const {
        const auto it = provided_.find(std::type_index(typeid(T)));
        return it != provided_.end() ? static_cast<T*>(it->second) : Installed<T>::Current();
    }
    // The service of type T; none is an InvalidOperationError with the given message.
    template <class T>
    T& Get(const char* missingMessage) const {
        T* found = Find<T>();
        if (found == nullptr)
            throw InvalidOperationError(missingMessage);
        return *found;
    }

    // What objects outside any world (a data asset made in code, say) work with: the process's installed services.
    static const Services& Process() {
        static const Services none;
        return none;
    }

private:
    std::unordered_map<std::type_index, void*> provided_;
};

}  // namespace engine
