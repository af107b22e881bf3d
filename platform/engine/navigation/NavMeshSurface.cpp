/*
 * Turns the box and ground colliders under an object into world-space triangles and has the
 * navigation system build its mesh from them. Enabling the surface runs BuildNavMesh, which
 * gathers geometry and settings afresh each time; later changes to the scenery or the settings
 * have no effect until it runs again. Each collider is first shaped in its own space and then
 * moved by AddInWorld. system_ records where this surface last built, not that its mesh is still
 * the loaded one, which is what ownsNavMesh checks.
 */
#include "platform/engine/navigation/NavMeshSurface.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/NavMeshObstacle.h"
#include "platform/engine/navigation/NavigationSystem.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/GroundCollider.h"

namespace engine {

namespace {

// Adds triangles made in an object's space, moved into world space. A mirroring scale turns every triangle inside
// out, which would swap ground and ceiling, so their windings are turned back.
void AddInWorld(NavGeometry& into, const NavGeometry& local, const Transform& t) {
    // Differences from the transformed origin drop the translation and leave the three axes with
    // their rotation and scale.
    const Vector3 origin = t.TransformPoint({});
    const Vector3 x = t.TransformPoint(Vector3::Right()) - origin;
    const Vector3 y = t.TransformPoint(Vector3::Up()) - origin;
    const Vector3 z = t.TransformPoint(Vector3::Forward()) - origin;
    // The axes' triple product is negative when an odd number of them is flipped: a scale of (-1,
    // 1, 1) gives -1, while (-1, 1, -1) gives 1 and needs no correction.
    const bool mirrored = Vector3::Dot(Vector3::Cross(x, y), z) < 0;
    // Local indices count from zero, so they are shifted past the vertices already gathered: with
    // 8 present, local index 2 becomes 10.
    const int first = static_cast<int>(into.vertices.size());
    for (const Vector3& v : local.vertices) {
        into.vertices.push_back(t.TransformPoint(v));
    }
    for (std::size_t i = 0; i < local.indices.size(); i += 3) {
        const int a = local.indices[i], b = local.indices[i + 1], c = local.indices[i + 2];
        into.indices.insert(into.indices.end(), {first + a, first + (mirrored ? c : b), first + (mirrored ? b : c)});
    }
}

// The yaw is zero because AddInWorld applies the collider's full rotation, including tilt that a
// NavBox cannot express.
NavGeometry BoxShape(const BoxCollider& box) {
    NavGeometry local;
    local.AddBox({box.center(), box.size() * 0.5f, 0});
    return local;
}

NavGeometry GroundShape(const GroundCollider& ground) {
    const Vector3 c = ground.center();
    const float hx = ground.size().x / 2, hz = ground.size().z / 2;
    const Vector3 sw{c.x - hx, c.y, c.z - hz}, nw{c.x - hx, c.y, c.z + hz};
    const Vector3 ne{c.x + hx, c.y, c.z + hz}, se{c.x + hx, c.y, c.z - hz};
    NavGeometry local;
    // Both triangles are wound so that their normal, (nw - sw) x (ne - sw) for the first, points
    // up; the reverse order would make the ground a ceiling.
    local.AddTriangle(sw, nw, ne);
    local.AddTriangle(sw, ne, se);
    return local;
}

// Colliders of obstacles and agents are not ground: the first are carved in and out, the second walk.
bool BelongsToObstacleOrAgent(const Collider& collider, const Transform& surface) {
    // Climbs from the collider to the surface, both included. Objects above the surface are not
    // looked at, so an agent or obstacle there does not exclude the scenery.
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (go.GetComponent<NavMeshObstacle>() || go.GetComponent<NavMeshAgent>()) {
            return true;
        }
        if (t == &surface) {
            break;
        }
    }
    return false;
}

}  // namespace

NavMeshSurface::~NavMeshSurface() {
    // Normally released at OnDisable already; this covers a surface freed without one.
    ReleaseMesh();
}

void NavMeshSurface::OnEnable() {
    BuildNavMesh();
}

void NavMeshSurface::OnDisable() {
    ReleaseMesh();
}

void NavMeshSurface::BuildNavMesh() {
    NavigationSystem& system = Engine::Current().GetSubsystem<NavigationSystem>();
    system.Build(*this, CollectGeometry(), buildSettings());
    // Reached only if the build succeeded; after a throw, system_ keeps its earlier value.
    system_ = &system;
}

bool NavMeshSurface::ownsNavMesh() const {
    // Another surface may have built since, so having built once is not enough.
    return system_ && system_->meshOwner() == this;
}

void NavMeshSurface::ReleaseMesh() {
    if (system_) {
        system_->Release(*this);
        // Makes the destructor's call do nothing after OnDisable has released the mesh.
        system_ = nullptr;
    }
}

NavGeometry NavMeshSurface::CollectGeometry() const {
    NavGeometry geometry;
    for (const Collider* collider : gameObject().GetComponentsInChildren<Collider>(false)) {
        // The walk up the parents comes last, so colliders ruled out by the simpler tests never
        // pay for it.
        if (!collider->IsEnabled() || collider->isTrigger() || collider->attachedRigidbody() ||
            BelongsToObstacleOrAgent(*collider, transform())) {
            continue;
        }
        // Colliders of other kinds add nothing to the mesh and are passed over without an error.
        if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
            AddInWorld(geometry, BoxShape(*box), box->transform());
        } else if (const auto* ground = dynamic_cast<const GroundCollider*>(collider)) {
            AddInWorld(geometry, GroundShape(*ground), ground->transform());
        }
    }
    return geometry;
}

// Settings without a field here, such as maxAgents, searchExtents and pathEndTolerance, keep the
// defaults of NavBuildSettings.
NavBuildSettings NavMeshSurface::buildSettings() const {
    NavBuildSettings s;
    s.agentRadius = _agentRadius;
    s.agentHeight = _agentHeight;
    s.agentMaxClimb = _maxClimb;
    s.agentMaxSlope = _maxSlope;
    s.cellSize = _cellSize;
    s.cellHeight = _cellHeight;
    s.tileSize = _tileSize;
    return s;
}

// Nothing is checked here: a value out of range is stored and makes the next build throw.
void NavMeshSurface::SetBuildSettings(const NavBuildSettings& s) {
    _agentRadius = s.agentRadius;
    _agentHeight = s.agentHeight;
    _maxClimb = s.agentMaxClimb;
    _maxSlope = s.agentMaxSlope;
    _cellSize = s.cellSize;
    _cellHeight = s.cellHeight;
    _tileSize = s.tileSize;
}

void NavMeshSurface::Register() {
    // A new setting has to be added here as well as in buildSettings and SetBuildSettings.
    TypeRegistry::Instance()
        .Register<NavMeshSurface>("NavMeshSurface")
        .Field("_agentRadius", &NavMeshSurface::_agentRadius)
        .Field("_agentHeight", &NavMeshSurface::_agentHeight)
        .Field("_maxClimb", &NavMeshSurface::_maxClimb)
        .Field("_maxSlope", &NavMeshSurface::_maxSlope)
        .Field("_cellSize", &NavMeshSurface::_cellSize)
        .Field("_cellHeight", &NavMeshSurface::_cellHeight)
        .Field("_tileSize", &NavMeshSurface::_tileSize);
}

}  // namespace engine
