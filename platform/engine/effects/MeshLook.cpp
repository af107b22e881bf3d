/*
 * Applies a look's shade to a colour and registers the look's settings.
 */
#include "platform/engine/effects/MeshLook.h"

#include <algorithm>

#include "platform/engine/TypeRegistry.h"

namespace engine {

Color MeshLook::Shaded(Color color) const {
    // Only the lower end is bounded: a shade of 2 takes red from 0.6 to 1.2, which lets a look
    // flash brighter.
    const float shade = std::max(_shade, 0.0f);
    return {color.r * shade, color.g * shade, color.b * shade, color.a};
}

void MeshLook::Register(engine::TypeRegistry& types) {
    types.Register<MeshLook>("MeshLook")
        .Field("_mesh", &MeshLook::_mesh)
        .Field("_color", &MeshLook::_color)
        .Field("_shade", &MeshLook::_shade)
        .Field("_castShadows", &MeshLook::_castShadows)
        .Field("_blobShadow", &MeshLook::_blobShadow);
}

}  // namespace engine
