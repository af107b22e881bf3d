#include "platform/engine/effects/MeshLook.h"

#include "platform/engine/TypeRegistry.h"

namespace engine {

void MeshLook::Register(engine::TypeRegistry& types) {
    types.Register<MeshLook>("MeshLook")
        .Field("_mesh", &MeshLook::_mesh)
        .Field("_color", &MeshLook::_color)
        .Field("_castShadows", &MeshLook::_castShadows)
        .Field("_blobShadow", &MeshLook::_blobShadow);
}

}  // namespace engine
