/*
 * Registers the renderer's mesh, colour and shadow fields with the type registry, through pointers
 * to its private members.
 */
#include "platform/engine/effects/MeshRenderer.h"

#include "platform/engine/TypeRegistry.h"

namespace engine {

void MeshRenderer::Register() {
    TypeRegistry::Instance()
        .Register<MeshRenderer>("MeshRenderer")
        .Field("_mesh", &MeshRenderer::_mesh)
        .Field("_color", &MeshRenderer::_color)
        .Field("_castShadows", &MeshRenderer::_castShadows);
}

}  // namespace engine
