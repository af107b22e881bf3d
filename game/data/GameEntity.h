#pragma once

#include <string>

#include "platform/engine/Object.h"

namespace Project_Karvold {

// A data asset with a key; for the entities that persist, the key is their stored-preference key.
class GameEntity : public engine::DataAsset {
public:
    const std::string& Key() const { return _key; }

    static void Register(engine::TypeRegistry& types);

protected:
    std::string _key;
};

}  // namespace Project_Karvold
