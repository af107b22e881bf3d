#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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

// The world part of a frame: the shadow map from the sun over what the camera sees, every mesh renderer lit (what
// receives shadows shadowed), soft blobs under what casts them, the sprites flat in the world, then the particles
// facing the camera. Meshes of one primitive and level of detail are one instanced draw a pass, however many
// objects use them.
//
// The shadow map holds only what casts a sun shadow (the castle, scenery) and is drawn again only when those
// casters or the sun's view of them change. Units cast blobs instead and are lit without a shadow lookup.
class WorldRenderer {
public:
    // Behind everything when there is no camera, and wherever the camera sees nothing.
    static constexpr engine::Color SKY{0.55f, 0.74f, 0.92f, 1};
    // The way the sunlight travels.
    static constexpr engine::Vector3 SUN_DIRECTION{0.45f, -1.0f, 0.55f};
    static constexpr int SHADOW_MAP_SIZE = 2048;
    // Samples a pixel of the world's picture where multisampling is on.
    static constexpr int MULTISAMPLES = 4;

    // Multisampling is on where the GL is a hardware one: KARVOLD_MSAA=on or off in the environment overrides that.
    WorldRenderer();

    // Draws into `target` (a framebuffer id, 0 for the window's) within the viewport, which the caller has bound.
    void Draw(engine::World& world, const Viewport& viewport, unsigned target, DrawStats& stats);
    bool multisampling() const { return multisampling_; }

private:
    struct Part {
        engine::Primitive primitive;
        Matrix4 local;
        engine::Color color;
        bool takesRendererColor;
    };
    struct Shape {
        std::vector<Part> parts;
        int finestLevel = 0;  // the finest level of detail whose triangles keep within the mesh's budget
        float footprint = 0;  // how far the mesh reaches from its origin across the ground
        float bottom = 0;     // its lowest point, where a blob lies
    };
    // Instances of one primitive at one level of detail, drawn as one.
    struct Batch {
        std::unique_ptr<InstancedMesh> mesh;
        std::vector<MeshInstance> instances;
    };
    // What a camera looks through, to tell how many pixels across a part is drawn.
    struct Eye {
        engine::Vector3 position, forward;
        float pixelsPerUnit = 0;  // at a depth of 1 (perspective) or at any depth (orthographic)
        bool orthographic = false;
        int LevelFor(const Matrix4& model) const;
    };

    // The shape of the mesh a renderer names, or null where it names none that reads (said once in the log).
    const Shape* ShapeOf(const std::string& mesh);
    void Gather(engine::World& world, const Eye& eye);
    Matrix4 LightViewProjection(const engine::Camera& camera, float aspect) const;
    // Where in the picture a shadow can fall: the casters' boxes and where the sun carries them down to the lowest
    // receiver.
    void FindShadowScissor(const Matrix4& viewProjection, const Viewport& viewport);
    void DrawShadowMap(const Matrix4& lightViewProjection, DrawStats& stats);
    // `picture`: where the viewport lies in the framebuffer drawn into.
    void DrawMeshes(const Matrix4& viewProjection, const Matrix4& lightViewProjection, const Viewport& picture,
                    DrawStats& stats);
    void DrawBlobs(const Matrix4& viewProjection, DrawStats& stats);
    void DrawSprites(const Matrix4& viewProjection, DrawStats& stats);
    void DrawParticles(engine::World& world, const engine::Camera& camera, const Matrix4& viewProjection,
                       DrawStats& stats);
    static std::vector<Batch> MakeBatches();
    // Binds what the world is drawn into: the multisampled picture, cleared to the sky, or the target itself.
    void BeginPicture(const Viewport& viewport, unsigned target);
    void EndPicture(const Viewport& viewport, unsigned target);

    gl::ShaderProgram receiverProgram_;  // samples the shadow map
    gl::ShaderProgram meshProgram_;      // lights without it
    gl::ShaderProgram depthProgram_;
    gl::ShaderProgram blobProgram_;
    gl::ShaderProgram particleProgram_;
    gl::Framebuffer shadowMap_;
    bool multisampling_ = false;
    std::optional<gl::Framebuffer> multisampled_;  // at the viewport's size, made on demand
    std::optional<gl::Framebuffer> resolved_;      // its samples resolved

    // By primitive and level of detail: what receives shadows, what does not, and the sun-shadow casters (at their
    // finest level, so that the map does not change as the camera comes closer).
    std::vector<Batch> receivers_, others_, casters_;
    std::uint64_t castersKey_ = 0;               // this frame's casters and the sun's view of them
    std::optional<std::uint64_t> shadowMapKey_;  // what the shadow map shows
    Viewport shadowScissor_;                     // within the viewport; empty where no shadow falls
    std::vector<MeshInstance> blobInstances_;
    InstancedMesh blobs_;
    InstancedMesh sprites_;
    std::vector<MeshInstance> spriteInstances_;
    gl::VertexArray particleArray_;
    gl::Buffer particleCorners_{GL_ARRAY_BUFFER};
    gl::Buffer particleInstances_{GL_ARRAY_BUFFER};
    std::vector<float> particleData_;
    std::map<std::string, std::unique_ptr<Shape>, std::less<>> shapes_;  // null: does not read
};

}  // namespace render
