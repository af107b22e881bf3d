#pragma once

#include <string_view>

#include "platform/engine/Object.h"

namespace Project_Karvold {

// What every pool offers its users: objects handed out by template name and taken back for reuse.
template <class ObjectType>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;

    // An active object of the named template, idle or newly cloned; the caller owns it until it releases it.
    virtual ObjectType& Obtain(std::string_view objName) = 0;
    // Takes back an object of one of the pool's templates and deactivates it.
    virtual void Release(engine::Ref<ObjectType> obj) = 0;
    // Destroys the idle objects; objects in use are not touched.
    virtual void Clear() = 0;
};

}  // namespace Project_Karvold
