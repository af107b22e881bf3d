/*
 * Keeps a scene object and its agent in the crowd in step with each other. A non-null system_
 * marks the agent as in the crowd, and id_ has meaning only then. Settings, the stop flag and a
 * destination may be given earlier: they are held here and handed over on entry or once the agent
 * is on a mesh. Settle carries moves made by other code to the crowd, and Follow carries the
 * crowd's result back to the object. Settle must run first, since Follow overwrites both the
 * object's position and placed_.
 */
#include "platform/engine/navigation/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/navigation/NavChecks.h"
#include "platform/engine/navigation/NavigationSystem.h"

KARVOLD_ENUM(engine::AvoidanceQuality, {"None", 0}, {"Low", 1}, {"Medium", 2}, {"Good", 3}, {"High", 4});

namespace engine {

namespace {

// An object farther than this from where the agent last put it was moved by someone else.
constexpr float kMovedAway = 1e-3f;
// Slower than this an agent is settling or being nudged, and its heading says nothing about where it goes.
constexpr float kTurningSpeed = 0.1f;

// Degrees about the vertical axis, 0 along +Z and 90 along +X; height is ignored.
float Heading(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * math::kRad2Deg;
}

}  // namespace

NavAgent::~NavAgent() {
    // Normally gone at OnDeactivate already; this covers an agent freed without one.
    LeaveCrowd();
}

void NavAgent::OnActivate() {
    NavigationSystem& system = sceneObject().world()->engine().GetSubsystem<NavigationSystem>();
    NavWorld& nav = system.navWorld();
    placed_ = transform().position();
    id_ = nav.AddAgent(placed_, params_);
    // A stop asked for outside the crowd is applied before a waiting destination is handed over
    // below.
    if (stopped_) {
        nav.Stop(id_);
    }
    system_ = &system;
    system.Add(*this);
    GiveWaitingDestination();
}

void NavAgent::OnDeactivate() {
    LeaveCrowd();
}

// A second call returns at once, so OnDeactivate and the destructor can both come here. That early
// return also keeps a destination given while disabled.
void NavAgent::LeaveCrowd() {
    if (!system_) {
        return;
    }
    system_->Remove(*this);
    system_->navWorld().RemoveAgent(id_);
    system_ = nullptr;
    id_ = {};
    destination_.reset();
    destinationGiven_ = false;
}

bool NavAgent::Warp(Vector3 position) {
    if (!system_) {
        return false;
    }
    NavWorld& nav = system_->navWorld();
    if (!nav.Warp(id_, position)) {
        return false;
    }
    Transform& t = transform();
    t.SetPosition(nav.Position(id_));
    // Read back from the transform, not copied from the crowd, so that Settle does not take
    // rounding in the transform for a move by other code.
    placed_ = t.position();
    GiveWaitingDestination();
    return true;
}

bool NavAgent::SetDestination(Vector3 target) {
    if (!nav::IsFinite(target)) {
        return false;
    }
    // A target refused on the mesh leaves the earlier destination_ as it was. Only off the mesh or
    // outside the crowd is the target stored to wait, and the result is still false.
    if (system_ && system_->navWorld().IsOnMesh(id_)) {
        if (!system_->navWorld().SetDestination(id_, target)) {
            return false;
        }
        destination_ = target;
        destinationGiven_ = true;
        return true;
    }
    destination_ = target;
    destinationGiven_ = false;
    refusedOn_ = 0;
    return false;
}

Vector3 NavAgent::destination() const {
    if (destination_) {
        return *destination_;
    }
    return system_ ? system_->navWorld().Position(id_) : transform().position();
}

void NavAgent::ResetPath() {
    destination_.reset();
    destinationGiven_ = false;
    if (system_) {
        system_->navWorld().ResetPath(id_);
    }
}

bool NavAgent::hasArrived() const {
    // Without destinationGiven_, a destination still waiting could count as reached because of an
    // earlier walk.
    return system_ && destination_ && destinationGiven_ && system_->navWorld().HasArrived(id_);
}

void NavAgent::SetParams(const AgentParams& p) {
    // Checked first, so a throw leaves both the crowd and params_ unchanged. Outside the crowd
    // only params_ is set, and OnActivate passes it on.
    nav::CheckAgentParams(p);
    if (system_) {
        system_->navWorld().SetParams(id_, p);
    }
    params_ = p;
}

bool NavAgent::isStopped() const {
    return stopped_;
}
void NavAgent::SetIsStopped(bool stopped) {
    stopped_ = stopped;
    if (!system_) {
        return;
    }
    if (stopped) {
        system_->navWorld().Stop(id_);
    } else {
        system_->navWorld().Resume(id_);
    }
}

Vector3 NavAgent::velocity() const {
    return system_ ? system_->navWorld().Velocity(id_) : Vector3{};
}

bool NavAgent::isOnMesh() const {
    return system_ && system_->navWorld().IsOnMesh(id_);
}

bool NavAgent::CalculatePath(Vector3 target, NavPath& path) const {
    NavigationSystem& system = system_ ? *system_ : sceneObject().world()->engine().GetSubsystem<NavigationSystem>();
    const Vector3 from = system_ ? system.navWorld().Position(id_) : transform().position();
    PathResult result = system.navWorld().CalculatePath(from, target);
    switch (result.status) {
        case PathStatus::Complete:
            path.status = PathStatus::Complete;
            break;
        case PathStatus::Partial:
            path.status = PathStatus::Partial;
            break;
        case PathStatus::Invalid:
            path.status = PathStatus::Invalid;
            break;
    }
    path.corners = std::move(result.corners);
    return path.status != PathStatus::Invalid;
}

void NavAgent::Settle() {
    const Vector3 at = transform().position();
    // When the warp is refused placed_ stays as it was, and Follow puts the object back where the
    // agent stands.
    if (Vector3::Distance(at, placed_) > kMovedAway && system_->navWorld().Warp(id_, at)) {
        // The object stays where it was put; the next step stands it on the mesh there.
        placed_ = at;
    }
    GiveWaitingDestination();
}

// Asks once per change count: a destination refused at count 7 is skipped while the count stays 7
// and tried again at 8.
void NavAgent::GiveWaitingDestination() {
    if (!destination_ || destinationGiven_ || !system_ || refusedOn_ == system_->changeCount()) {
        return;
    }
    NavWorld& nav = system_->navWorld();
    if (!nav.IsOnMesh(id_)) {
        return;
    }
    if (nav.SetDestination(id_, *destination_)) {
        destinationGiven_ = true;
    } else {
        // Not on this mesh; another mesh, or a change of obstacles, may place it.
        refusedOn_ = system_->changeCount();
    }
}

void NavAgent::Follow(float dt) {
    NavWorld& nav = system_->navWorld();
    if (!nav.IsOnMesh(id_)) {
        return;
    }
    Transform& t = transform();
    const Vector3 at = nav.Position(id_);
    placed_ = t.position();
    // Putting an object where it already is would still mark it moved, and its colliders would be synced again.
    if (placed_ != at) {
        t.SetPosition(at);
        placed_ = t.position();
    }

    const Vector3 v = nav.Velocity(id_);
    if (v.x * v.x + v.z * v.z < kTurningSpeed * kTurningSpeed) {
        return;
    }
    const Quaternion rotation = t.rotation();
    const Vector3 forward = rotation * Vector3::Forward();
    if (forward.x * forward.x + forward.z * forward.z < 1e-6f) {
        return;  // facing straight up or down: no heading to turn from
    }
    const float most = params_.angularSpeed * dt;
    // The remainder takes the short way round: from heading -170 to 170 the difference of 340
    // becomes -20. At 120 degrees a second and a dt of 0.02 the clamp then allows -2.4.
    const float turn = std::clamp(std::remainder(Heading(v) - Heading(forward), 360.0f), -most, most);
    if (turn != 0) {
        // Multiplied from the left, the turn is about the world's vertical axis and keeps any tilt
        // the object has.
        t.SetRotation(Quaternion::AngleAxis(turn, Vector3::Up()) * rotation);
    }
}

void NavAgent::Register(engine::TypeRegistry& types) {
    types.Register<NavAgent>("NavAgent")
        .Field("_speed", &NavAgent::params_, &AgentParams::speed)
        .Field("_acceleration", &NavAgent::params_, &AgentParams::acceleration)
        .Field("_angularSpeed", &NavAgent::params_, &AgentParams::angularSpeed)
        .Field("_radius", &NavAgent::params_, &AgentParams::radius)
        .Field("_height", &NavAgent::params_, &AgentParams::height)
        .Field("_stoppingDistance", &NavAgent::params_, &AgentParams::stoppingDistance)
        .Field("_avoidance", &NavAgent::params_, &AgentParams::avoidance);
}

}  // namespace engine
