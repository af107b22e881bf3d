#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/PrimitiveMesh.h"
#include "platform/render/gl/Buffer.h"
#include "platform/render/gl/VertexArray.h"

namespace render {

// One object drawn in a colour: its model matrix, column by column, and the colour; what the mesh shader reads
// per instance.
struct MeshInstance {
    float model[16];
    float color[4];
};

// A primitive's triangles on the GPU with a buffer of instances, so that every object of one primitive in a frame
// is one draw call.
class InstancedMesh {
public:
    explicit InstancedMesh(const PrimitiveMesh& mesh);

    // Replaces the instances drawn from now on.
    void Upload(const std::vector<MeshInstance>& instances);
    // The first `count` of the uploaded instances; nothing for 0. Returns the triangles drawn.
    std::size_t Draw(std::size_t count) const;
    std::size_t triangleCount() const { return indexCount_ / 3; }

private:
    gl::VertexArray vertexArray_;
    gl::Buffer vertices_{GL_ARRAY_BUFFER};
    gl::Buffer indices_{GL_ELEMENT_ARRAY_BUFFER};
    gl::Buffer instances_{GL_ARRAY_BUFFER};
    std::size_t indexCount_ = 0;
};

}  // namespace render
