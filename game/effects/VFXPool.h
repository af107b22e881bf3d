#pragma once

#include <cstddef>
#include <string_view>

#include "game/battle/ObjectPool.h"
#include "game/effects/VFX.h"
#include "game/effects/VFXFactory.h"

namespace Project_Karvold {

// The effect pool's row of the pool design: effects are found by their template's object name only.
struct VFXPoolConfig {
    using Pooled = VFX;
    using Factory = VFXFactory;
    static constexpr auto CREATE = &VFXFactory::CreateVFX;
    static constexpr std::string_view FOLDER = "Prefabs/VFX";
    static constexpr std::string_view POOLED_TYPE = "Project_Karvold.VFX";
    static constexpr std::nullptr_t NAME_KEY = nullptr;
};

// Hands out the effects of "Resources/Prefabs/VFX" (a component of the game scene).
class VFXPool final : public ObjectPool<VFXPoolConfig> {
public:
    static constexpr std::string_view VFX_FLODER = VFXPoolConfig::FOLDER;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace Project_Karvold
