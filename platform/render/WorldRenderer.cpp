#include "platform/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
// Sprites lie this far above their object, so that a marker on the ground is not lost in it.
constexpr float SPRITE_LIFT = 0.03f;

void Append(std::vector<MeshInstance>& to, const Matrix4& model, engine::Color color) {
    MeshInstance instance{};
    std::copy(model.m.begin(), model.m.end(), instance.model);
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
    to.push_back(instance);
}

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
    const float far = std::max(camera.farClipPlane(), near + 0.01f);
    const Matrix4 projection = camera.orthographic() ? Matrix4::Orthographic(camera.orthographicSize() * aspect,
                                                                             camera.orthographicSize(), near, far)
                                                     : Matrix4::Perspective(camera.fieldOfView(), aspect, near, far);
    return projection * view;
}

}  // namespace

WorldRenderer::WorldRenderer()
    : meshProgram_("mesh", shaders::MESH_VERTEX, shaders::MESH_FRAGMENT),
      depthProgram_("shadow depth", shaders::DEPTH_VERTEX, shaders::DEPTH_FRAGMENT),
      particleProgram_("particle", shaders::PARTICLE_VERTEX, shaders::PARTICLE_FRAGMENT),
      shadowMap_(gl::Framebuffer::DepthOnly(SHADOW_MAP_SIZE, SHADOW_MAP_SIZE)),
      sprites_(PrimitiveMesh::Build(engine::Primitive::Plane)) {
    for (engine::Primitive primitive : engine::ALL_PRIMITIVES)
        primitives_.push_back(std::make_unique<InstancedMesh>(PrimitiveMesh::Build(primitive)));
    instances_.resize(primitives_.size());
    casterCounts_.resize(primitives_.size());

    particleArray_.Bind();
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    particleCorners_.Upload(corners, sizeof corners);
    gl::VertexArray::FloatAttribute(0, 2, 2 * sizeof(float), 0);
    particleInstances_.Upload(nullptr, 0, GL_STREAM_DRAW);
    gl::VertexArray::FloatAttribute(1, 4, 8 * sizeof(float), 0, 1);
    gl::VertexArray::FloatAttribute(2, 4, 8 * sizeof(float), 4 * sizeof(float), 1);
    glBindVertexArray(0);
}

const std::vector<WorldRenderer::Part>* WorldRenderer::PartsOf(const std::string& mesh) {
    auto found = meshes_.find(mesh);
    if (found == meshes_.end()) {
        std::unique_ptr<std::vector<Part>> parts;
        try {
            const auto asset = engine::MeshAssetCache::Get(mesh);
            parts = std::make_unique<std::vector<Part>>();
            for (const engine::MeshPart& part : asset->parts)
                parts->push_back({part.primitive,
                                  Matrix4::TRS(part.position, engine::Quaternion::Euler(part.rotation), part.scale),
                                  part.color, part.takesRendererColor});
        } catch (const engine::Error& e) {
            engine::Log::Error("MeshLook: the mesh \"" + mesh + "\" is not drawn: " + e.what());
        }
        found = meshes_.emplace(mesh, std::move(parts)).first;
    }
    return found->second.get();
}

void WorldRenderer::Gather(engine::World& world) {
    std::vector<std::vector<MeshInstance>> others(primitives_.size());
    for (auto& list : instances_)
        list.clear();
    for (engine::MeshLook* renderer : world.FindAll<engine::MeshLook>()) {
        if (!renderer->IsEnabled())
            continue;
        const engine::Transform& t = renderer->transform();
        const Matrix4 model = Matrix4::TRS(t.position(), t.rotation(), t.worldScale());
        const engine::Color color = renderer->Shaded(renderer->color());
        auto& lists = renderer->castShadows() ? instances_ : others;
        if (const auto primitive = engine::PrimitiveNamed(renderer->mesh())) {
            Append(lists[static_cast<std::size_t>(*primitive)], model, color);
        } else if (const std::vector<Part>* parts = PartsOf(renderer->mesh())) {
            for (const Part& part : *parts)
                Append(lists[static_cast<std::size_t>(part.primitive)], model * part.local,
                       part.takesRendererColor ? color : renderer->Shaded(part.color));
        }
    }
    for (std::size_t p = 0; p < primitives_.size(); ++p) {
        casterCounts_[p] = instances_[p].size();
        instances_[p].insert(instances_[p].end(), others[p].begin(), others[p].end());
        primitives_[p]->Upload(instances_[p]);
    }

    spriteInstances_.clear();
    for (engine::WorldSprite* sprite : world.FindAll<engine::WorldSprite>()) {
        if (!sprite->IsEnabled() || sprite->color().a <= 0.001f)
            continue;
        const engine::Transform& t = sprite->transform();
        const Vector3 scale = Vector3::Scale(t.worldScale(), {sprite->size().x, 1, sprite->size().y});
        Append(spriteInstances_, Matrix4::TRS(t.position() + t.up() * SPRITE_LIFT, t.rotation(), scale),
               sprite->color());
    }
    sprites_.Upload(spriteInstances_);
}

Matrix4 WorldRenderer::LightViewProjection(const engine::Camera& camera, float aspect) const {
    // Where the corners of the view meet the ground, as far as shadows reach.
    const engine::Transform& t = camera.transform();
    const float reach = std::min(camera.farClipPlane(), SHADOW_DISTANCE);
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

void WorldRenderer::DrawShadowMap(const Matrix4& lightViewProjection, DrawStats& stats) {
    shadowMap_.Bind();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depthProgram_.Use();
    depthProgram_.SetMatrix("uLightViewProjection", lightViewProjection.data());
    for (std::size_t p = 0; p < primitives_.size(); ++p) {
        if (casterCounts_[p] == 0)
            continue;
        stats.triangles += static_cast<int>(primitives_[p]->Draw(casterCounts_[p]));
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void WorldRenderer::DrawMeshes(const Matrix4& viewProjection, const Matrix4& lightViewProjection, DrawStats& stats) {
    meshProgram_.Use();
    meshProgram_.SetMatrix("uViewProjection", viewProjection.data());
    meshProgram_.SetMatrix("uLightViewProjection", lightViewProjection.data());
    const Vector3 toSun = -Vector3(SUN_DIRECTION).Normalized();
    meshProgram_.Set("uToSun", toSun.x, toSun.y, toSun.z);
    meshProgram_.Set("uShadowTexel", 1.0f / SHADOW_MAP_SIZE);
    meshProgram_.Set("uLit", 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.depthTexture());
    meshProgram_.Set("uShadowMap", 0);
    for (std::size_t p = 0; p < primitives_.size(); ++p) {
        if (instances_[p].empty())
            continue;
        stats.triangles += static_cast<int>(primitives_[p]->Draw(instances_[p].size()));
        ++stats.drawCalls;
    }
}

void WorldRenderer::DrawSprites(const Matrix4& viewProjection, DrawStats& stats) {
    if (spriteInstances_.empty())
        return;
    meshProgram_.Use();
    meshProgram_.SetMatrix("uViewProjection", viewProjection.data());
    meshProgram_.Set("uLit", 0);
    stats.triangles += static_cast<int>(sprites_.Draw(spriteInstances_.size()));
    ++stats.drawCalls;
}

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

void WorldRenderer::Draw(engine::World& world, const Viewport& viewport, unsigned target, DrawStats& stats) {
    const engine::Camera* camera = engine::Camera::Current();
    if (camera == nullptr || viewport.width <= 0 || viewport.height <= 0)
        return;
    const float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height);
    Gather(world);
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
    DrawShadowMap(lightViewProjection, stats);

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    DrawMeshes(viewProjection, lightViewProjection, stats);

    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawSprites(viewProjection, stats);
    DrawParticles(world, *camera, viewProjection, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace render
