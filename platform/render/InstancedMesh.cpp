/*
 * Sets up one vertex array that reads a fixed mesh per vertex and a replaceable buffer per
 * instance, then draws both with a single call. The constructor fixes the layout, so Upload only
 * has to replace the instance data before Draw.
 */
#include "platform/render/InstancedMesh.h"

#include <cstdint>

namespace render {

InstancedMesh::InstancedMesh(const PrimitiveMesh& mesh) : indexCount_(mesh.indices.size()) {
    // Bound first because the attribute layout and the index buffer binding are recorded in the
    // bound vertex array.
    vertexArray_.Bind();
    vertices_.Upload(mesh.vertices.data(), mesh.vertices.size() * sizeof(MeshVertex));
    gl::VertexArray::FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    gl::VertexArray::FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    indices_.Upload(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
    instances_.Upload(nullptr, 0, GL_STREAM_DRAW);
    // A 4 x 4 matrix attribute fills four locations, one per column: here 2 to 5.
    for (GLuint column = 0; column < 4; ++column)
        gl::VertexArray::FloatAttribute(2 + column, 4, sizeof(MeshInstance),
                                        offsetof(MeshInstance, model) + column * 4 * sizeof(float), 1);
    gl::VertexArray::FloatAttribute(6, 4, sizeof(MeshInstance), offsetof(MeshInstance, color), 1);
    glBindVertexArray(0);
}

void InstancedMesh::Upload(const std::vector<MeshInstance>& instances) {
    instances_.Upload(instances.data(), instances.size() * sizeof(MeshInstance), GL_STREAM_DRAW);
}

// `count` isn't checked here, so it must not exceed the instances last uploaded.
std::size_t InstancedMesh::Draw(std::size_t count) const {
    if (count == 0)
        return 0;
    vertexArray_.Bind();
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    return triangleCount() * count;
}

}  // namespace render
