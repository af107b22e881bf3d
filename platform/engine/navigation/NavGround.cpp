/*
 * Gathers the solid scenery under an object as world-space triangles and has the navigation system
 * build a mesh from them. Activation runs BuildNavMesh, which hands over CollectGeometry's
 * triangles and the settings held in the fields; deactivation or destruction gives the mesh up
 * through ReleaseMesh. A collider is first shaped in its own space and then moved by its
 * transform, so position, rotation and scale are applied in one place. system_ links the two
 * halves: it is set once a build succeeds and cleared on release.
 */
#include "platform/engine/navigation/NavGround.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/navigation/NavAgent.h"
#include "platform/engine/navigation/NavBlocker.h"
#include "platform/engine/navigation/NavigationSystem.h"
#include "platform/engine/physics/BoxVolume.h"
#include "platform/engine/physics/GroundVolume.h"

namespace engine {

namespace {

// Adds triangles made in an object's space, moved into world space. A mirroring scale turns every triangle inside
// out, which would swap ground and ceiling, so their windings are turned back.
void AddInWorld(NavGeometry& into, const NavGeometry& local, const Transform& t) {
    const Vector3 origin = t.TransformPoint({});
    const Vector3 x = t.TransformPoint(Vector3::Right()) - origin;
    const Vector3 y = t.TransformPoint(Vector3::Up()) - origin;
    const Vector3 z = t.TransformPoint(Vector3::Forward()) - origin;
    // The sign tells whether the axes kept their handedness. A scale of (-1, 1, 1) gives cross(x,
    // y) = (0, 0, -1) and a dot of -1, so it mirrors; (-1, 1, -1) flips z too, gives +1 and does
    // not.
    const bool mirrored = Vector3::Dot(Vector3::Cross(x, y), z) < 0;
    // Read before the vertices go in, since local indices start at 0: with 8 vertices present,
    // triangle 0, 1, 2 becomes 8, 9, 10, or 8, 10, 9 when mirrored.
    const int first = static_cast<int>(into.vertices.size());
    for (const Vector3& v : local.vertices) {
        into.vertices.push_back(t.TransformPoint(v));
    }
    for (std::size_t i = 0; i < local.indices.size(); i += 3) {
        const int a = local.indices[i], b = local.indices[i + 1], c = local.indices[i + 2];
        into.indices.insert(into.indices.end(), {first + a, first + (mirrored ? c : b), first + (mirrored ? b : c)});
    }
}

NavGeometry BoxShape(const BoxVolume& box) {
    NavGeometry local;
    local.AddBox({box.center(), box.size() * 0.5f, 0});
    return local;
}

NavGeometry GroundShape(const GroundVolume& ground) {
    const Vector3 c = ground.center();
    const float hx = ground.size().x / 2, hz = ground.size().z / 2;
    const Vector3 sw{c.x - hx, c.y, c.z - hz}, nw{c.x - hx, c.y, c.z + hz};
    const Vector3 ne{c.x + hx, c.y, c.z + hz}, se{c.x + hx, c.y, c.z - hz};
    NavGeometry local;
    // Both corner orders run clockwise seen from above, so the rectangle faces up and counts as
    // ground.
    local.AddTriangle(sw, nw, ne);
    local.AddTriangle(sw, ne, se);
    return local;
}

// Volumes of obstacles and agents are not ground: the first are carved in and out, the second walk.
bool BelongsToObstacleOrAgent(const Volume& collider, const Transform& surface) {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        const SceneObject& go = t->sceneObject();
        if (go.GetComponent<NavBlocker>() || go.GetComponent<NavAgent>()) {
            return true;
        }
        // Tested after the components, so a blocker or agent on the surface's own object counts
        // too, while one higher up does not.
        if (t == &surface) {
            break;
        }
    }
    return false;
}

}  // namespace

NavGround::~NavGround() {
    // Normally released at OnDeactivate already; this covers a surface freed without one.
    ReleaseMesh();
}

void NavGround::OnActivate() {
    BuildNavMesh();
}

void NavGround::OnDeactivate() {
    ReleaseMesh();
}

void NavGround::BuildNavMesh() {
    NavigationSystem& system = sceneObject().world()->engine().GetSubsystem<NavigationSystem>();
    system.Build(*this, CollectGeometry(), buildSettings());
    // Set last: if Build throws, the pointer keeps its earlier value, so a surface that never
    // built has nothing to release.
    system_ = &system;
}

bool NavGround::ownsNavMesh() const {
    // Another surface's build takes the mesh over without clearing system_ here, so the owner has
    // to be compared as well.
    return system_ && system_->meshOwner() == this;
}

void NavGround::ReleaseMesh() {
    if (system_) {
        system_->Release(*this);
        // Cleared so that the destructor does nothing when OnDeactivate has already released.
        system_ = nullptr;
    }
}

NavGeometry NavGround::CollectGeometry() const {
    NavGeometry geometry;
    for (const Volume* collider : sceneObject().FindAllInChildren<Volume>(false)) {
        if (!collider->IsEnabled() || collider->isTrigger() || collider->attachedMovingBody() ||
            BelongsToObstacleOrAgent(*collider, transform())) {
            continue;
        }
        if (const auto* box = dynamic_cast<const BoxVolume*>(collider)) {
            AddInWorld(geometry, BoxShape(*box), box->transform());
        } else if (const auto* ground = dynamic_cast<const GroundVolume*>(collider)) {
            AddInWorld(geometry, GroundShape(*ground), ground->transform());
        }
    }
    return geometry;
}

NavBuildSettings NavGround::buildSettings() const {
    // maxObstacles, maxAgents, searchExtents and pathEndTolerance have no field here and come out
    // at their defaults, even after SetBuildSettings was given others.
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

void NavGround::SetBuildSettings(const NavBuildSettings& s) {
    _agentRadius = s.agentRadius;
    _agentHeight = s.agentHeight;
    _maxClimb = s.agentMaxClimb;
    _maxSlope = s.agentMaxSlope;
    _cellSize = s.cellSize;
    _cellHeight = s.cellHeight;
    _tileSize = s.tileSize;
}

void NavGround::Register(engine::TypeRegistry& types) {
    types.Register<NavGround>("NavGround")
        .Field("_agentRadius", &NavGround::_agentRadius)
        .Field("_agentHeight", &NavGround::_agentHeight)
        .Field("_maxClimb", &NavGround::_maxClimb)
        .Field("_maxSlope", &NavGround::_maxSlope)
        .Field("_cellSize", &NavGround::_cellSize)
        .Field("_cellHeight", &NavGround::_cellHeight)
        .Field("_tileSize", &NavGround::_tileSize);
}

}  // namespace engine
