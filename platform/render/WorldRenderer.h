#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/effects/Primitive.h"
#include "platform/render/InstancedMesh.h"
#include "platform/render/Matrix4.h"
#include "platform/render/Viewport.h"
#include "platform/render/gl/Framebuffer.h"
#include "platform/render/gl/ShaderProgram.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace render {

// The world part of a frame: the shadow map from the sun over what the camera sees, every mesh renderer lit and
// shadowed, the sprites flat in the world, then the particles facing the camera. Meshes of one primitive are one
// instanced draw a pass, however many objects use them.
class WorldRenderer {
public:
    // Behind everything when there is no camera, and wherever the camera sees nothing.
    static constexpr engine::Color SKY{0.55f, 0.74f, 0.92f, 1};
    // The way the sunlight travels.
    static constexpr engine::Vector3 SUN_DIRECTION{0.45f, -1.0f, 0.55f};
    static constexpr int SHADOW_MAP_SIZE = 2048;

    WorldRenderer();

    // Draws into `target` (a framebuffer id, 0 for the window's) within the viewport, which the caller has bound.
    void Draw(engine::World& world, const Viewport& viewport, unsigned target, DrawStats& stats);

private:
    struct Part {
        engine::Primitive primitive;
        Matrix4 local;
        engine::Color color;
        bool takesRendererColor;
    };
    // The parts of the mesh a renderer names, or null where it names none that reads (said once in the log).
    const std::vector<Part>* PartsOf(const std::string& mesh);
    void Gather(engine::World& world);
    Matrix4 LightViewProjection(const engine::Camera& camera, float aspect) const;
    void DrawShadowMap(const Matrix4& lightViewProjection, DrawStats& stats);
    void DrawMeshes(const Matrix4& viewProjection, const Matrix4& lightViewProjection, DrawStats& stats);
    void DrawSprites(const Matrix4& viewProjection, DrawStats& stats);
    void DrawParticles(engine::World& world, const engine::Camera& camera, const Matrix4& viewProjection,
                       DrawStats& stats);

    gl::ShaderProgram meshProgram_;
    gl::ShaderProgram depthProgram_;
    gl::ShaderProgram particleProgram_;
    gl::Framebuffer shadowMap_;
    std::vector<std::unique_ptr<InstancedMesh>> primitives_;  // by engine::Primitive
    InstancedMesh sprites_;
    gl::VertexArray particleArray_;
    gl::Buffer particleCorners_{GL_ARRAY_BUFFER};
    gl::Buffer particleInstances_{GL_ARRAY_BUFFER};

    // This frame's instances by primitive, the shadow casters first.
    std::vector<std::vector<MeshInstance>> instances_;
    std::vector<std::size_t> casterCounts_;
    std::vector<MeshInstance> spriteInstances_;
    std::vector<float> particleData_;
    std::map<std::string, std::unique_ptr<std::vector<Part>>, std::less<>> meshes_;  // null: does not read
};

}  // namespace render
