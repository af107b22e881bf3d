/*
 * Cuts a box out of the navigation mesh between activation and deactivation, and cuts it anew when
 * the box has changed enough. carved_ holds the box last handed over, which Follow compares with
 * the current WorldBox. A non-null system_ means the obstacle exists and id_ names it; otherwise
 * Follow and Uncarve do nothing.
 */
#include "platform/engine/navigation/NavBlocker.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/navigation/NavChecks.h"
#include "platform/engine/navigation/NavigationSystem.h"

namespace engine {

namespace {

Vector3 Abs(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

bool Near(Vector3 a, Vector3 b, float within) {
    return std::abs(a.x - b.x) <= within && std::abs(a.y - b.y) <= within && std::abs(a.z - b.z) <= within;
}

}  // namespace

NavBlocker::~NavBlocker() {
    // Normally gone at OnDeactivate already; this covers an obstacle freed without one.
    Uncarve();
}

void NavBlocker::SetSize(Vector3 size) {
    nav::Require(nav::IsFinite(size) && size.x >= 0 && size.y >= 0 && size.z >= 0,
                 "An obstacle's size must be finite and not negative.", "size");
    _size = size;
    Follow(true);
}

void NavBlocker::SetCenter(Vector3 center) {
    nav::Require(nav::IsFinite(center), "An obstacle's center must be finite.", "center");
    _center = center;
    Follow(true);
}

NavBox NavBlocker::WorldBox() const {
    const Transform& t = transform();
    const Quaternion rotation = t.rotation();
    Vector3 facing = rotation * Vector3::Forward();
    float yaw = std::atan2(facing.x, facing.z);
    if (facing.x * facing.x + facing.z * facing.z < 1e-6f) {
        // Tipped over onto its front or back: its right side still tells the heading.
        facing = rotation * Vector3::Right();
        // At a yaw of 90 the right side points along (0, 0, -1), and atan2(1, 0) gives 90 again.
        yaw = std::atan2(-facing.z, facing.x);
    }
    // A mirrored scale must not give negative extents: size 2 at scale -3 becomes 6, halved to 3.
    return {t.TransformPoint(_center), Abs(Vector3::Scale(_size, t.worldScale())) * 0.5f, yaw * math::kRad2Deg};
}

void NavBlocker::OnActivate() {
    Carve();
}

void NavBlocker::OnDeactivate() {
    Uncarve();
}

void NavBlocker::Carve() {
    NavigationSystem& system = sceneObject().world()->engine().GetSubsystem<NavigationSystem>();
    carved_ = WorldBox();
    // system_ is set only after this call, so if it throws, Uncarve finds nothing to undo.
    id_ = system.navWorld().AddBoxObstacle(carved_.center, carved_.halfExtents, carved_.yRotation);
    system_ = &system;
    system.Add(*this);
}

void NavBlocker::Uncarve() {
    if (!system_) {
        return;
    }
    system_->Remove(*this);
    system_->navWorld().RemoveObstacle(id_);
    system_ = nullptr;
    id_ = {};
}

void NavBlocker::Follow(bool always) {
    if (!system_) {
        return;
    }
    const NavBox box = WorldBox();
    // Compared with the box last carved, not with the last step's, so slow drift adds up until it
    // passes a threshold. The remainder makes a turn from 359 to 1 count as 2 degrees, not 358.
    if (!always && Near(box.center, carved_.center, kMoveThreshold) &&
        Near(box.halfExtents, carved_.halfExtents, kMoveThreshold) &&
        std::abs(std::remainder(box.yRotation - carved_.yRotation, 360.0f)) <= kTurnThreshold) {
        return;
    }
    NavWorld& nav = system_->navWorld();
    // The old obstacle goes before the new one asks for room, so a failure below leaves neither.
    nav.RemoveObstacle(id_);
    try {
        id_ = nav.AddBoxObstacle(box.center, box.halfExtents, box.yRotation);
        carved_ = box;
        system_->ObstacleChanged();
    } catch (const Error& e) {
        // Where it is now it needs more room than the mesh has left: it is not carved at all until enabled again.
        system_->Remove(*this);
        // Keeps Uncarve from removing again the obstacle already removed above.
        system_ = nullptr;
        id_ = {};
        Log::Warning("NavBlocker on '" + name() + "' is no longer carved: " + e.what());
    }
}

void NavBlocker::Register(engine::TypeRegistry& types) {
    types.Register<NavBlocker>("NavBlocker").Field("_size", &NavBlocker::_size).Field("_center", &NavBlocker::_center);
}

}  // namespace engine
