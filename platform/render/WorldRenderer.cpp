/*
 * Draws one frame of a game world with OpenGL: meshes shadowed by the sun, blob shadows, flat
 * sprites and particles, as the current camera sees them. Draw runs the passes in a fixed order.
 * Gather first sorts the world's objects into instance lists by primitive and level of detail; the
 * scissor, shadow map and mesh passes read these lists, so none may run before it. The shadow map
 * outlives the frame and is redrawn only when its casters or the light's matrix change. Opaque
 * meshes fill the depth buffer, and the blended passes test against it without writing to it.
 */
#include "platform/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/effects/MeshAssetCache.h"
#include "platform/engine/effects/MeshLook.h"
#include "platform/engine/effects/ParticleEmitter.h"
#include "platform/engine/effects/WorldSprite.h"
#include "platform/engine/view/Camera.h"
#include "platform/render/WorldShaders.h"
#include "platform/ui/widgets/UiScaler.h"

namespace render {

namespace {

using engine::Vector3;

// Shadows reach no farther than this from the camera, so that a camera looking at the horizon keeps sharp ones.
constexpr float SHADOW_DISTANCE = 90;
// Room above the ground for what casts a shadow into the view from outside it: towers, units' heads.
constexpr float CASTER_HEIGHT = 12;
// Sprites lie this far above their object, so that a marker on the ground is not lost in it; blobs a little lower,
// so that markers lie over them.
constexpr float SPRITE_LIFT = 0.03f;
constexpr float BLOB_LIFT = 0.02f;
// A blob reaches this much farther than the mesh's footprint, and is this dark at its middle.
constexpr float BLOB_REACH = 1.25f;
constexpr float BLOB_DARKNESS = 0.5f;
// How far along its normal a surface's point is pushed before it is looked up in the shadow map, in its texels.
constexpr float SHADOW_NORMAL_OFFSET = 1.5f;

// Boxes and planes are the same at every level: one draw serves them all.
std::size_t BatchIndex(engine::Primitive primitive, int level) {
    if (primitive == engine::Primitive::Box || primitive == engine::Primitive::Plane)
        level = 0;
    // This must match the order in which MakeBatches fills its list: all levels of one primitive,
    // then all of the next. With 4 levels, primitive 2 at level 1 would be batch 2 * 4 + 1 = 9.
    return static_cast<std::size_t>(primitive) * PrimitiveMesh::LEVELS + static_cast<std::size_t>(level);
}

// Gather hashes the casters' instances byte by byte, so whatever is stored here, the colour
// included, counts as a change that redraws the shadow map.
void Append(std::vector<MeshInstance>& to, const Matrix4& model, engine::Color color) {
    MeshInstance instance{};
    std::copy(model.m.begin(), model.m.end(), instance.model);
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
    to.push_back(instance);
}

// FNV-1a over the bytes: what tells one frame's shadow casters from another's.
std::uint64_t Mix(std::uint64_t key, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The result is passed in again as `key` for the next block, so several blocks make one hash
    // in which their order counts. With a size of 0 `data` is not read, so the pointer of an empty
    // list may be null.
    for (std::size_t i = 0; i < size; ++i)
        key = (key ^ bytes[i]) * 1099511628211ull;
    return key;
}

// Software renderers pay for every sample in time: they draw one, as does a GL that has too few.
bool WantsMultisampling() {
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    // Comes before the setting, so that "on" cannot ask for more samples than the GL offers.
    if (samples < WorldRenderer::MULTISAMPLES)
        return false;
    if (const char* setting = std::getenv("KARVOLD_MSAA")) {
        const std::string_view value(setting);
        if (value == "on")
            return true;
        if (value == "off")
            return false;
        engine::Log::Warning("KARVOLD_MSAA is \"" + std::string(value) +
                             "\", neither \"on\" nor \"off\": multisampling as the GL suits");
    }
    // Reached when the setting is missing or is neither word. A null renderer string matches none
    // of the names below and so gets multisampling.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = renderer != nullptr ? renderer : "";
    for (const std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (name.find(software) != std::string_view::npos)
            return false;
    return true;
}

// Maps the box to -1 .. 1 on each axis, with z growing away from the eye: for near 1 and far 21, z
// = 1 gives 0.1 - 1.1 = -1 and z = 21 gives 2.1 - 1.1 = 1. Opposite sides must differ, or it
// divides by zero. The entries not set here count on a default Matrix4 being the identity.
Matrix4 OffCentreOrthographic(float left, float right, float bottom, float top, float near, float far) {
    Matrix4 r;
    r.at(0, 0) = 2 / (right - left);
    r.at(1, 1) = 2 / (top - bottom);
    r.at(2, 2) = 2 / (far - near);
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(far + near) / (far - near);
    return r;
}

Matrix4 CameraViewProjection(const engine::Camera& camera, float aspect) {
    const engine::Transform& t = camera.transform();
    const Matrix4 view = Matrix4::View(t.position(), t.rotation());
    const float near = camera.nearClipPlane();
    // Keeps the depth range from being empty or reversed: near 0.3 with far 0.1 draws up to 0.31.
    const float far = std::max(camera.farClipPlane(), near + 0.01f);
    const Matrix4 projection = camera.orthographic() ? Matrix4::Orthographic(camera.orthographicSize() * aspect,
                                                                             camera.orthographicSize(), near, far)
                                                     : Matrix4::Perspective(camera.fieldOfView(), aspect, near, far);
    return projection * view;
}

}  // namespace

// Each call builds meshes of its own, because a batch's mesh also holds its uploaded instances:
// receivers, others and casters must not overwrite each other's. Boxes and planes get their
// coarser batches too, which stay empty but keep BatchIndex a plain multiplication.
std::vector<WorldRenderer::Batch> WorldRenderer::MakeBatches() {
    std::vector<Batch> batches;
    for (engine::Primitive primitive : engine::ALL_PRIMITIVES)
        for (int level = 0; level < PrimitiveMesh::LEVELS; ++level)
            batches.push_back({std::make_unique<InstancedMesh>(PrimitiveMesh::Build(primitive, level)), {}});
    return batches;
}

// Picks the detail by size on screen. The longest of the matrix's three axes is the world length
// of a unit shape's longest side. `pixelsPerUnit` holds for any depth in an orthographic view, but
// for depth 1 in a perspective one, hence the division there: 2 units at 935 pixels per unit and
// depth 20 cover about 94 pixels.
int WorldRenderer::Eye::LevelFor(const Matrix4& model) const {
    float size = 0;
    for (int column = 0; column < 3; ++column)
        size = std::max(size, Vector3{model.at(0, column), model.at(1, column), model.at(2, column)}.Magnitude());
    if (orthographic)
        return PrimitiveMesh::LevelFor(size * pixelsPerUnit);
    // Depth runs along the view direction. It is negative behind the camera, so the test below
    // catches those objects too and gives them the finest level.
    const float depth = Vector3::Dot(Vector3{model.at(0, 3), model.at(1, 3), model.at(2, 3)} - position, forward);
    // Whatever reaches the camera's plane is as large as it gets.
    if (depth <= size)
        return 0;
    return PrimitiveMesh::LevelFor(size * pixelsPerUnit / depth);
}

// Needs a current GL context: it compiles the programs, creates the shadow map and the meshes, and
// asks the GL about its samples. The choice on multisampling is made here once and holds for the
// renderer's life.
WorldRenderer::WorldRenderer()
    : receiverProgram_("shadowed mesh", shaders::MESH_VERTEX, shaders::MeshFragment(true)),
      meshProgram_("mesh", shaders::MESH_VERTEX, shaders::MeshFragment(false)),
      depthProgram_("shadow depth", shaders::DEPTH_VERTEX, shaders::DEPTH_FRAGMENT),
      blobProgram_("blob shadow", shaders::BLOB_VERTEX, shaders::BLOB_FRAGMENT),
      particleProgram_("particle", shaders::PARTICLE_VERTEX, shaders::PARTICLE_FRAGMENT),
      shadowMap_(gl::Framebuffer::DepthOnly(SHADOW_MAP_SIZE, SHADOW_MAP_SIZE)),
      multisampling_(WantsMultisampling()),
      receivers_(MakeBatches()),
      others_(MakeBatches()),
      casters_(MakeBatches()),
      blobs_(PrimitiveMesh::Build(engine::Primitive::Plane)),
      sprites_(PrimitiveMesh::Build(engine::Primitive::Plane)) {
    // The vertex array records the layout once, so DrawParticles only has to bind it. The four
    // corners are shared by all particles and are in triangle strip order.
    particleArray_.Bind();
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    particleCorners_.Upload(corners, sizeof corners);
    gl::VertexArray::FloatAttribute(0, 2, 2 * sizeof(float), 0);
    // An attribute refers to the buffer that is bound when it is set up, so the instance buffer
    // comes first, still empty. Each particle is 8 floats, position and size and then the colour,
    // and the last argument of 1 moves on once per particle instead of once per corner.
    // DrawParticles must write the same layout.
    particleInstances_.Upload(nullptr, 0, GL_STREAM_DRAW);
    gl::VertexArray::FloatAttribute(1, 4, 8 * sizeof(float), 0, 1);
    gl::VertexArray::FloatAttribute(2, 4, 8 * sizeof(float), 4 * sizeof(float), 1);
    glBindVertexArray(0);
}

// Looks a mesh up by name, first among the primitives and then among the assets, and keeps the
// answer. The cache owns each shape on the heap, so the returned pointer stays good while further
// meshes are added. Null means that the mesh cannot be drawn.
const WorldRenderer::Shape* WorldRenderer::ShapeOf(const std::string& mesh) {
    auto found = shapes_.find(mesh);
    if (found == shapes_.end()) {
        std::unique_ptr<Shape> shape;
        if (const auto primitive = engine::PrimitiveNamed(mesh)) {
            shape = std::make_unique<Shape>();
            shape->parts.push_back({*primitive, Matrix4{}, {}, true});
            shape->footprint = 0.5f;
            // The unit shapes are centred on their origin, so they reach half a unit down; a plane
            // has no height.
            shape->bottom = *primitive == engine::Primitive::Plane ? 0 : -0.5f;
        } else {
            try {
                const auto asset = engine::MeshAssetCache::Get(mesh);
                shape = std::make_unique<Shape>();
                // Starts above any real height, so that the first part sets it.
                shape->bottom = std::numeric_limits<float>::max();
                // Footprint and bottom are in the mesh's own units, before the object's scale. A
                // part at x = 0.3 that is 0.4 wide gives a footprint of 0.3 + 0.2 = 0.5; one at y
                // = 0.75 that is 1 high gives a bottom of 0.25.
                for (const engine::MeshPart& part : asset->parts) {
                    shape->parts.push_back(
                        {part.primitive,
                         Matrix4::TRS(part.position, engine::Quaternion::Euler(part.rotation), part.scale), part.color,
                         part.takesRendererColor});
                    // Half its width from side to side: what a sword held forward reaches is no part of it.
                    shape->footprint =
                        std::max(shape->footprint, std::abs(part.position.x) + std::abs(part.scale.x) / 2);
                    shape->bottom = std::min(shape->bottom, part.position.y - std::abs(part.scale.y) / 2);
                }
                shape->finestLevel = PrimitiveMesh::FinestLevelWithin(*asset);
            } catch (const engine::Error& e) {
                engine::Log::Error("MeshLook: the mesh \"" + mesh + "\" is not drawn: " + e.what());
            }
        }
        // A mesh that failed to load is kept as null, so the error is logged once and not in every
        // frame.
        found = shapes_.emplace(mesh, std::move(shape)).first;
    }
    return found->second.get();
}

// Rebuilds the instance lists from the enabled objects and uploads them, all but the casters:
// DrawShadowMap uploads those only when it redraws the map. Nothing outside the view is left out,
// as it may still cast a shadow into it.
void WorldRenderer::Gather(engine::World& world, const Eye& eye) {
    for (auto* batches : {&receivers_, &others_, &casters_})
        for (Batch& batch : *batches)
            batch.instances.clear();
    blobInstances_.clear();
    for (engine::MeshLook* renderer : world.FindAll<engine::MeshLook>()) {
        if (!renderer->IsEnabled())
            continue;
        const Shape* shape = ShapeOf(renderer->mesh());
        if (shape == nullptr)
            continue;
        const engine::Transform& t = renderer->transform();
        const Vector3 scale = t.worldScale();
        const Matrix4 model = Matrix4::TRS(t.position(), t.rotation(), scale);
        const engine::Color color = renderer->Shaded(renderer->color());
        const bool blob = renderer->blobShadow();
        // An object has one kind of shadow: with a blob it stays out of the shadow map, whatever
        // its cast setting says.
        const bool casts = renderer->castShadows() && !blob;
        // Objects with a blob are also drawn by the plain shader, so no shadow from the map falls
        // on them.
        auto& lit = blob ? others_ : receivers_;
        for (const Part& part : shape->parts) {
            const Matrix4 partModel = model * part.local;
            const engine::Color partColor = part.takesRendererColor ? color : renderer->Shaded(part.color);
            // Levels grow coarser from 0, so the larger number wins: the camera may ask for less
            // detail than the shape's finest level, not for more.
            const int level = std::max(shape->finestLevel, eye.LevelFor(partModel));
            Append(lit[BatchIndex(part.primitive, level)].instances, partModel, partColor);
            // Casters keep one level whatever the camera's distance. With the camera's level their
            // instances would change batch as it moves, and so would the key of the shadow map.
            if (casts)
                Append(casters_[BatchIndex(part.primitive, shape->finestLevel)].instances, partModel, partColor);
        }
        if (blob) {
            // The blob is a level square that does not turn with its object, so the larger of the
            // two ground scales sets its side: a unit box scaled to 2 by 1 gets 2 * 1.25 * 0.5 * 2
            // = 2.5. Its alpha follows the object's, so that the two fade together.
            const float across = 2 * BLOB_REACH * shape->footprint * std::max(std::abs(scale.x), std::abs(scale.z));
            Append(blobInstances_,
                   Matrix4::TRS(t.position() + Vector3{0, shape->bottom * scale.y + BLOB_LIFT, 0},
                                engine::Quaternion::Identity(), {across, 1, across}),
                   {0, 0, 0, BLOB_DARKNESS * std::clamp(color.a, 0.0f, 1.0f)});
        }
    }
    for (auto* batches : {&receivers_, &others_})
        for (Batch& batch : *batches)
            batch.mesh->Upload(batch.instances);
    blobs_.Upload(blobInstances_);

    // Starts from the offset basis of 64-bit FNV-1a. Each batch's count goes in before its
    // instances, so that the same instances spread differently over the batches give another key.
    castersKey_ = 14695981039346656037ull;
    for (const Batch& batch : casters_) {
        const std::size_t count = batch.instances.size();
        castersKey_ = Mix(castersKey_, &count, sizeof count);
        castersKey_ = Mix(castersKey_, batch.instances.data(), count * sizeof(MeshInstance));
    }

    spriteInstances_.clear();
    for (engine::WorldSprite* sprite : world.FindAll<engine::WorldSprite>()) {
        if (!sprite->IsEnabled() || sprite->color().a <= 0.001f)
            continue;
        const engine::Transform& st = sprite->transform();
        // The sprite's plane lies in its object's x and z, so the height of its size goes into z.
        const Vector3 scale = Vector3::Scale(st.worldScale(), {sprite->size().x, 1, sprite->size().y});
        Append(spriteInstances_, Matrix4::TRS(st.position() + st.up() * SPRITE_LIFT, st.rotation(), scale),
               sprite->color());
    }
    sprites_.Upload(spriteInstances_);
}

// Fits the sun's orthographic view around the ground that the camera sees, which spends the map's
// texels on what is visible. The ground is taken as y = 0. Since the result follows the camera,
// moving the camera redraws the shadow map.
Matrix4 WorldRenderer::LightViewProjection(const engine::Camera& camera, float aspect) const {
    // Where the corners of the view meet the ground, as far as shadows reach.
    const engine::Transform& t = camera.transform();
    const float reach = std::min(camera.farClipPlane(), SHADOW_DISTANCE);
    // The field of view is the vertical one; sideways it is widened by the aspect.
    const float tanHalf = std::tan(camera.fieldOfView() * engine::math::kDeg2Rad / 2);
    std::vector<Vector3> area;
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            Vector3 origin = t.position();
            Vector3 direction = t.forward();
            if (camera.orthographic()) {
                const float half = camera.orthographicSize();
                origin += t.rotation() * Vector3{sx * half * aspect, sy * half, 0};
            } else {
                direction = (t.rotation() * Vector3{sx * tanHalf * aspect, sy * tanHalf, 1}).Normalized();
            }
            float distance = reach;
            // A ray that points down stops at the ground: from height 10 with a slope of -0.5 it
            // runs 20 units. A level or rising one never gets there and runs the full reach. From
            // below the ground the distance is negative, and the clamp to 0 keeps the origin
            // itself.
            if (direction.y < -1e-4f)
                distance = std::min(reach, origin.y / -direction.y);
            const Vector3 ground = origin + direction * std::max(distance, 0.0f);
            area.push_back(ground);
            area.push_back(ground + Vector3{0, CASTER_HEIGHT, 0});
        }
    }
    const Vector3 sun = Vector3(SUN_DIRECTION).Normalized();
    const engine::Quaternion rotation = engine::Quaternion::LookRotation(sun, Vector3::Forward());
    Vector3 centre;
    for (const Vector3 p : area)
        centre += p / static_cast<float>(area.size());
    // The eye stands 150 units towards the sun, farther than shadows reach. The near plane stays
    // at 1 instead of the nearest corner, so that casters between the sun and the area are kept.
    const Matrix4 view = Matrix4::View(centre - sun * 150, rotation);
    float lo[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                   std::numeric_limits<float>::max()};
    float hi[3] = {-lo[0], -lo[1], -lo[2]};
    for (const Vector3 p : area) {
        const Vector3 v = view.TransformPoint(p);
        const float c[3] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], c[i]);
            hi[i] = std::max(hi[i], c[i]);
        }
    }
    // From the sun's side of everything to past the farthest corner.
    return OffCentreOrthographic(lo[0] - 1, hi[0] + 1, lo[1] - 1, hi[1] + 1, 1, hi[2] + 20) * view;
}

// Finds the part of the picture where a shadow from the map can fall, in pixels from the
// viewport's own corner. It takes the corners of each caster's box, and those corners moved along
// the sunlight down to the lowest receiver, and bounds them all on screen. This may come out too
// large but must not come out too small, or shadows are cut off.
void WorldRenderer::FindShadowScissor(const Matrix4& viewProjection, const Viewport& viewport) {
    const auto eachCorner = [](const std::vector<Batch>& batches, const auto& take) {
        for (const Batch& batch : batches) {
            for (const MeshInstance& instance : batch.instances) {
                Matrix4 model;
                std::copy(std::begin(instance.model), std::end(instance.model), model.m.begin());
                for (float x : {-0.5f, 0.5f})
                    for (float y : {-0.5f, 0.5f})
                        for (float z : {-0.5f, 0.5f})
                            take(model.TransformPoint({x, y, z}));
            }
        }
    };
    float lowest = std::numeric_limits<float>::max();
    eachCorner(receivers_, [&](Vector3 p) { lowest = std::min(lowest, p.y); });
    // Begins inside out: without casters, a picture 1000 pixels wide gives 998 on the left and 3
    // on the right, which has no area.
    float lo[2] = {1, 1}, hi[2] = {-1, -1};
    bool behind = false;
    const Vector3 sun = Vector3(SUN_DIRECTION).Normalized();
    eachCorner(casters_, [&](Vector3 p) {
        // The second point is where the corner's shadow ends at the lowest level: 3 units up with
        // sun.y at -0.6, it lies 3 / 0.6 = 5 units along the light. This needs a sun that points
        // down.
        for (const Vector3 q : {p, p + sun * (std::max(p.y - lowest, 0.0f) / -sun.y)}) {
            const float w = viewProjection.at(3, 0) * q.x + viewProjection.at(3, 1) * q.y +
                            viewProjection.at(3, 2) * q.z + viewProjection.at(3, 3);
            // At or behind the camera's plane the division by w gives no usable place on screen,
            // so one such point makes the rectangle the whole picture.
            if (w <= 1e-4f) {
                behind = true;
                continue;
            }
            const Vector3 ndc = viewProjection.Project(q);
            lo[0] = std::min(lo[0], ndc.x), lo[1] = std::min(lo[1], ndc.y);
            hi[0] = std::max(hi[0], ndc.x), hi[1] = std::max(hi[1], ndc.y);
        }
    });
    if (behind)
        lo[0] = lo[1] = -1, hi[0] = hi[1] = 1;
    // Turns -1 .. 1 into 0 .. size with a margin of two pixels. The upper edge adds 3 because it
    // is exclusive: the middle of 1000 pixels gives 498 as a lower edge and 503 as an upper one,
    // so 502 is the last pixel inside.
    const auto pixel = [](float ndc, int size, float outward) {
        return std::clamp(static_cast<int>(std::floor((ndc * 0.5f + 0.5f) * static_cast<float>(size) + outward)), 0,
                          size);
    };
    const int x0 = pixel(lo[0], viewport.width, -2), x1 = pixel(hi[0], viewport.width, 3);
    const int y0 = pixel(lo[1], viewport.height, -2), y1 = pixel(hi[1], viewport.height, 3);
    shadowScissor_ = x1 > x0 && y1 > y0 ? Viewport{x0, y0, x1 - x0, y1 - y0} : Viewport{};
}

void WorldRenderer::DrawShadowMap(const Matrix4& lightViewProjection, DrawStats& stats) {
    // The map depends on the casters and on the light's matrix alone. When both are the same as at
    // the last drawing, the texture still holds the right depths, and no triangles or draw calls
    // are counted.
    const std::uint64_t key = Mix(castersKey_, lightViewProjection.data(), sizeof(float) * 16);
    if (shadowMapKey_ == key)
        return;
    shadowMapKey_ = key;
    shadowMap_.Bind();
    // The clear obeys the depth mask, which Draw has switched on before.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the sun, more on steep faces, so that a surface
    // does not shadow itself through rounding.
    glPolygonOffset(1.5f, 3.0f);
    depthProgram_.Use();
    depthProgram_.SetMatrix("uLightViewProjection", lightViewProjection.data());
    for (Batch& batch : casters_) {
        if (batch.instances.empty())
            continue;
        batch.mesh->Upload(batch.instances);
        stats.triangles += static_cast<int>(batch.mesh->Draw(batch.instances.size()));
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void WorldRenderer::DrawMeshes(const Matrix4& viewProjection, const Matrix4& lightViewProjection,
                               const Viewport& picture, DrawStats& stats) {
    const Vector3 toSun = -Vector3(SUN_DIRECTION).Normalized();
    // A texel of the shadow map in world units, across the sun's view.
    const float texel = 2 / std::abs(lightViewProjection.at(0, 0) + 1e-9f) / SHADOW_MAP_SIZE;
    const auto draw = [&](gl::ShaderProgram& program, const std::vector<Batch>& batches) {
        program.Use();
        program.SetMatrix("uViewProjection", viewProjection.data());
        program.SetMatrix("uLightViewProjection", lightViewProjection.data());
        program.Set("uShadowNormalOffset", SHADOW_NORMAL_OFFSET * texel);
        program.Set("uToSun", toSun.x, toSun.y, toSun.z);
        // Uniforms stay with their program, and DrawSprites leaves this one at 0 in the plain
        // program, so it has to be set again in every frame.
        program.Set("uLit", 1);
        program.Set("uShadowMap", 0);
        for (const Batch& batch : batches) {
            if (batch.instances.empty())
                continue;
            stats.triangles += static_cast<int>(batch.mesh->Draw(batch.instances.size()));
            ++stats.drawCalls;
        }
    };
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.depthTexture());
    // A software GL pays for a shadow lookup wherever the shader has one, taken or not: receivers are drawn with it
    // only where a shadow can fall, then with the plain shader, which leaves what is drawn already (same depth).
    const Viewport& s = shadowScissor_;
    // The rectangle is clamped to the picture, so equal sizes also mean the same place.
    const bool everywhere = s.width == picture.width && s.height == picture.height;
    if (s.width > 0) {
        if (!everywhere) {
            glEnable(GL_SCISSOR_TEST);
            // The scissor counts from the framebuffer's corner, the rectangle from the picture's,
            // hence the sum.
            glScissor(picture.x + s.x, picture.y + s.y, s.width, s.height);
        }
        draw(receiverProgram_, receivers_);
        glDisable(GL_SCISSOR_TEST);
    }
    // Both programs share one vertex shader, and the depth test passes only what is nearer, so the
    // shadowed pixels stand. Receivers drawn twice are counted twice in the statistics.
    if (!everywhere)
        draw(meshProgram_, receivers_);
    draw(meshProgram_, others_);
}

void WorldRenderer::DrawBlobs(const Matrix4& viewProjection, DrawStats& stats) {
    if (blobInstances_.empty())
        return;
    blobProgram_.Use();
    blobProgram_.SetMatrix("uViewProjection", viewProjection.data());
    stats.triangles += static_cast<int>(blobs_.Draw(blobInstances_.size()));
    ++stats.drawCalls;
}

// Sprites borrow the plain mesh program with its lighting switched off.
void WorldRenderer::DrawSprites(const Matrix4& viewProjection, DrawStats& stats) {
    if (spriteInstances_.empty())
        return;
    meshProgram_.Use();
    meshProgram_.SetMatrix("uViewProjection", viewProjection.data());
    meshProgram_.Set("uLit", 0);
    stats.triangles += static_cast<int>(sprites_.Draw(spriteInstances_.size()));
    ++stats.drawCalls;
}

// Collects the particles of all world emitters into one buffer and draws them with a single call,
// in the order they are found and not by depth. Invisible ones are skipped, and the camera's right
// and up axes turn each square towards the viewer.
void WorldRenderer::DrawParticles(engine::World& world, const engine::Camera& camera, const Matrix4& viewProjection,
                                  DrawStats& stats) {
    particleData_.clear();
    for (const engine::ParticleEmitter* system : world.FindAll<engine::ParticleEmitter>()) {
        // A system on a UI tree stands in canvas pixels, not in the world.
        if (system->FindInParents<toolkit::UiScaler>() != nullptr)
            continue;
        for (const engine::ParticleEmitter::Particle& p : system->Particles()) {
            if (p.color.a <= 0.001f || p.size <= 0)
                continue;
            particleData_.insert(particleData_.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r,
                                                       p.color.g, p.color.b, p.color.a});
        }
    }
    if (particleData_.empty())
        return;
    // Eight floats to a particle, as the constructor laid them out; the strip of four corners
    // makes two triangles each.
    const std::size_t count = particleData_.size() / 8;
    particleInstances_.Upload(particleData_.data(), particleData_.size() * sizeof(float), GL_STREAM_DRAW);
    particleProgram_.Use();
    particleProgram_.SetMatrix("uViewProjection", viewProjection.data());
    const Vector3 right = camera.transform().right();
    const Vector3 up = camera.transform().up();
    particleProgram_.Set("uCameraRight", right.x, right.y, right.z);
    particleProgram_.Set("uCameraUp", up.x, up.y, up.z);
    particleArray_.Bind();
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    stats.triangles += static_cast<int>(count * 2);
    ++stats.drawCalls;
}

// Without multisampling the target is drawn into directly and is not cleared here, so its colour
// and depth must be ready before Draw. With it, the picture goes to a framebuffer of the
// viewport's size, cleared to the sky's colour, and EndPicture must follow to bring it to the
// target.
void WorldRenderer::BeginPicture(const Viewport& viewport, unsigned target) {
    if (!multisampling_) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        return;
    }
    // Made on first use and again only when the viewport changes size. Both framebuffers are
    // replaced together, because EndPicture copies between them at equal size.
    if (!multisampled_ || multisampled_->width() != viewport.width || multisampled_->height() != viewport.height) {
        multisampled_ = gl::Framebuffer::Multisampled(viewport.width, viewport.height, MULTISAMPLES);
        resolved_ = gl::Framebuffer::Color(viewport.width, viewport.height, false);
    }
    multisampled_->Bind();
    glClearColor(SKY.r, SKY.g, SKY.b, SKY.a);
    gl::ClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Replaces the viewport's part of the target with the finished picture. Only colour is copied, so
// the target's depth does not hold the world's. Copies obey the scissor test, which DrawMeshes
// leaves off.
void WorldRenderer::EndPicture(const Viewport& viewport, unsigned target) {
    if (!multisampling_)
        return;
    // GL resolves samples only into a picture of the same format and place, so the target (of any format, the
    // viewport anywhere in it) takes a copy of the resolved one.
    const int w = viewport.width, h = viewport.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_->id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_->id());
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_->id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, w, h, viewport.x, viewport.y, viewport.x + w, viewport.y + h, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Leaves the target bound and the viewport set, as the way without multisampling does, so that
    // later drawing need not know which one was taken.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

// Without a current camera or with an empty viewport it returns before any GL call, and the target
// keeps what it held.
void WorldRenderer::Draw(engine::World& world, const Viewport& viewport, unsigned target, DrawStats& stats) {
    const engine::Camera* camera = engine::Camera::Current();
    if (camera == nullptr || viewport.width <= 0 || viewport.height <= 0)
        return;
    const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
    const engine::Transform& t = camera->transform();
    const float height = static_cast<float>(viewport.height);
    // Pixels per world unit, at depth 1 for a perspective view: 1080 rows at 60 degrees give 1080
    // / (2 * 0.577), about 935. An orthographic view of half height 5 gives 1080 / 10 = 108.
    const Eye eye{t.position(), t.forward(),
                  camera->orthographic() ? height / (2 * std::max(camera->orthographicSize(), 1e-6f))
                                         : height / (2 * std::tan(camera->fieldOfView() * engine::math::kDeg2Rad / 2)),
                  camera->orthographic()};
    Gather(world, eye);
    const Matrix4 viewProjection = CameraViewProjection(*camera, aspect);
    const Matrix4 lightViewProjection = LightViewProjection(*camera, aspect);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Shapes are wound clockwise as seen from outside: the world is left-handed and its projection keeps it so.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    FindShadowScissor(viewProjection, viewport);
    DrawShadowMap(lightViewProjection, stats);

    BeginPicture(viewport, target);
    // The multisampled framebuffer holds nothing but the picture, so there it starts at 0, 0 and
    // not at the viewport's corner.
    const Viewport picture = multisampling_ ? Viewport{0, 0, viewport.width, viewport.height} : viewport;
    DrawMeshes(viewProjection, lightViewProjection, picture, stats);

    // Flat things must show from both sides, and the particles' corners are listed
    // counter-clockwise, against the rule for meshes.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own, so that an opaque picture stays opaque: 0.5 over 1 gives 0.5 +
    // 0.5 = 1, where the colour's factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended things are still hidden by nearer meshes but write no depth, so that they do not cut
    // holes into each other. The order of the calls decides what lies on top: sprites over blobs,
    // particles over both.
    glDepthMask(GL_FALSE);
    DrawBlobs(viewProjection, stats);
    DrawSprites(viewProjection, stats);
    DrawParticles(world, *camera, viewProjection, stats);
    // The mask goes back on because clearing depth needs it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    EndPicture(viewport, target);
    glBindVertexArray(0);
}

}  // namespace render
