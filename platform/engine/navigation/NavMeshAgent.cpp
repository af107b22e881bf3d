/*
 * Couples one scene object to one agent in the NavWorld's crowd. OnEnable adds the agent and
 * LeaveCrowd takes it out; in between, Settle carries moves made by other code into the crowd, and
 * Follow carries the crowd's result back to the transform. Both rely on placed_, the position last
 * known here, to tell the two kinds of movement apart. A non-null system_ means the agent is in
 * the crowd, and id_ may be used only then. Destinations that cannot be walked to yet wait in
 * destination_ until GiveWaitingDestination gets them accepted.
 */
#include "platform/engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/navigation/NavChecks.h"
#include "platform/engine/navigation/NavigationSystem.h"

// NavWorld subtracts one from a quality to pick the crowd's avoidance slot, so Low to High must
// stay consecutive from 1: Low gives slot 0, High slot 3.
KARVOLD_ENUM(engine::AvoidanceQuality, {"None", 0}, {"Low", 1}, {"Medium", 2}, {"Good", 3}, {"High", 4});

namespace engine {

namespace {

// An object farther than this from where the agent last put it was moved by someone else.
constexpr float kMovedAway = 1e-3f;
// Slower than this an agent is settling or being nudged, and its heading says nothing about where it goes.
constexpr float kTurningSpeed = 0.1f;

// Degrees from +z towards +x, ignoring y: (0, 0, 1) gives 0, (1, 0, 0) gives 90 and (-1, 0, 0)
// gives -90.
float Heading(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * math::kRad2Deg;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    // Normally gone at OnDisable already; this covers an agent freed without one.
    LeaveCrowd();
}

void NavMeshAgent::OnEnable() {
    NavigationSystem& system = Engine::Current().GetSubsystem<NavigationSystem>();
    NavWorld& nav = system.navWorld();
    placed_ = transform().position();
    id_ = nav.AddAgent(placed_, params());
    // A new crowd agent starts out free to walk, so a stop requested earlier has to be repeated.
    if (stopped_) {
        nav.Stop(id_);
    }
    // Set only once AddAgent has succeeded: if it throws, as it does when the crowd is full, the
    // component still counts as outside.
    system_ = &system;
    system.Add(*this);
    GiveWaitingDestination();
}

void NavMeshAgent::OnDisable() {
    LeaveCrowd();
}

// Safe to repeat, because a null system_ ends it at once; that early return also keeps a
// destination given while disabled. stopped_ is left alone, so a stopped agent comes back stopped.
void NavMeshAgent::LeaveCrowd() {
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

bool NavMeshAgent::Warp(Vector3 position) {
    if (!system_) {
        return false;
    }
    NavWorld& nav = system_->navWorld();
    if (!nav.Warp(id_, position)) {
        return false;
    }
    Transform& t = transform();
    // The agent stands on the nearest mesh point, which can differ from the point asked for.
    t.SetPosition(nav.Position(id_));
    placed_ = t.position();
    // An agent that was off the mesh may have had a destination waiting, and it can be walked to
    // from here.
    GiveWaitingDestination();
    return true;
}

// False has two meanings. On the mesh, a refused target changes nothing and the earlier walk goes
// on; otherwise a finite target replaces the old one and waits, although the call reports false.
bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!nav::IsFinite(target)) {
        return false;
    }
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
    // The last refusal concerned another target and must not hold this one back.
    refusedOn_ = 0;
    return false;
}

// Without a destination this is the agent's own position, so the distance left to walk comes out
// as zero.
Vector3 NavMeshAgent::destination() const {
    if (destination_) {
        return *destination_;
    }
    return system_ ? system_->navWorld().Position(id_) : transform().position();
}

void NavMeshAgent::ResetPath() {
    destination_.reset();
    destinationGiven_ = false;
    if (system_) {
        system_->navWorld().ResetPath(id_);
    }
}

bool NavMeshAgent::hasArrived() const {
    // While a destination waits, the crowd's arrival flag can still belong to an earlier one,
    // hence the test of destinationGiven_.
    return system_ && destination_ && destinationGiven_ && system_->navWorld().HasArrived(id_);
}

float NavMeshAgent::stoppingDistance() const {
    return _stoppingDistance;
}
void NavMeshAgent::SetStoppingDistance(float distance) {
    // Like the other setters built on Apply, this changes one value in a full copy, so a rejected
    // value leaves every setting as it was.
    AgentParams p = params();
    p.stoppingDistance = distance;
    Apply(p);
}

bool NavMeshAgent::isStopped() const {
    return stopped_;
}
// The wish is stored even outside the crowd; OnEnable passes it on.
void NavMeshAgent::SetIsStopped(bool stopped) {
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

float NavMeshAgent::speed() const {
    return _speed;
}
void NavMeshAgent::SetSpeed(float value) {
    AgentParams p = params();
    p.speed = value;
    Apply(p);
}

float NavMeshAgent::acceleration() const {
    return _acceleration;
}
void NavMeshAgent::SetAcceleration(float value) {
    AgentParams p = params();
    p.acceleration = value;
    Apply(p);
}

float NavMeshAgent::angularSpeed() const {
    return _angularSpeed;
}
void NavMeshAgent::SetAngularSpeed(float value) {
    nav::Require(std::isfinite(value) && value >= 0, "Agent angular speed must not be negative.", "value");
    // Not part of AgentParams: the crowd does not turn objects, only Follow does. Zero keeps the
    // heading fixed.
    _angularSpeed = value;
}

float NavMeshAgent::radius() const {
    return _radius;
}
void NavMeshAgent::SetRadius(float value) {
    AgentParams p = params();
    p.radius = value;
    Apply(p);
}

void NavMeshAgent::SetHeight(float value) {
    AgentParams p = params();
    p.height = value;
    Apply(p);
}

void NavMeshAgent::SetAvoidance(AvoidanceQuality quality) {
    AgentParams p = params();
    p.avoidance = quality;
    Apply(p);
}

// A setting added here must also be copied back in Apply, or its setter would reach the crowd
// without being stored.
AgentParams NavMeshAgent::params() const {
    AgentParams p;
    p.radius = _radius;
    p.height = _height;
    p.speed = _speed;
    p.acceleration = _acceleration;
    p.stoppingDistance = _stoppingDistance;
    p.avoidance = _avoidance;
    return p;
}

void NavMeshAgent::Apply(const AgentParams& p) {
    nav::CheckAgentParams(p);
    if (system_) {
        system_->navWorld().SetParams(id_, p);
    }
    // Stored last, because SetParams can still throw when a larger radius needs a new crowd and
    // the crowd is full; fields and crowd then still agree.
    _radius = p.radius;
    _height = p.height;
    _speed = p.speed;
    _acceleration = p.acceleration;
    _stoppingDistance = p.stoppingDistance;
    _avoidance = p.avoidance;
}

Vector3 NavMeshAgent::velocity() const {
    return system_ ? system_->navWorld().Velocity(id_) : Vector3{};
}

bool NavMeshAgent::isOnNavMesh() const {
    return system_ && system_->navWorld().IsOnMesh(id_);
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
    NavigationSystem& system = system_ ? *system_ : Engine::Current().GetSubsystem<NavigationSystem>();
    const Vector3 from = system_ ? system.navWorld().Position(id_) : transform().position();
    PathResult result = system.navWorld().CalculatePath(from, target);
    switch (result.status) {
        case PathStatus::Complete:
            path.status = NavMeshPathStatus::PathComplete;
            break;
        case PathStatus::Partial:
            path.status = NavMeshPathStatus::PathPartial;
            break;
        case PathStatus::Invalid:
            path.status = NavMeshPathStatus::PathInvalid;
            break;
    }
    // Replaced whatever the status, so corners from an earlier query never linger in a reused
    // path.
    path.corners = std::move(result.corners);
    return path.status != NavMeshPathStatus::PathInvalid;
}

// Needs system_ set, as does Follow, so it may be called only while the agent is in the crowd.
void NavMeshAgent::Settle() {
    const Vector3 at = transform().position();
    // If the warp fails, placed_ stays as it was and Follow puts the object back where the agent
    // stands.
    if (Vector3::Distance(at, placed_) > kMovedAway && system_->navWorld().Warp(id_, at)) {
        // The object stays where it was put; the next step stands it on the mesh there.
        placed_ = at;
    }
    GiveWaitingDestination();
}

void NavMeshAgent::GiveWaitingDestination() {
    // A refused target is not tried again until the change count moves on, which spares a useless
    // mesh search at each call.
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

void NavMeshAgent::Follow(float dt) {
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
        // Read back instead of copying the crowd's value, so that Settle compares against what the
        // transform really reports.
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
    const float most = _angularSpeed * dt;
    // The remainder picks the shorter way round: from 170 to -170 the difference is -340, which
    // becomes 20. At 120 degrees a second and a dt of 0.02, the clamp then allows 2.4 of it.
    const float turn = std::clamp(std::remainder(Heading(v) - Heading(forward), 360.0f), -most, most);
    if (turn != 0) {
        // Multiplied from the left, the turn is about the world's vertical and keeps the object's
        // tilt.
        t.SetRotation(Quaternion::AngleAxis(turn, Vector3::Up()) * rotation);
    }
}

void NavMeshAgent::Register() {
    // Only the settings are registered; the stop flag, destination and crowd state are not.
    TypeRegistry::Instance()
        .Register<NavMeshAgent>("NavMeshAgent")
        .Field("_speed", &NavMeshAgent::_speed)
        .Field("_acceleration", &NavMeshAgent::_acceleration)
        .Field("_angularSpeed", &NavMeshAgent::_angularSpeed)
        .Field("_radius", &NavMeshAgent::_radius)
        .Field("_height", &NavMeshAgent::_height)
        .Field("_stoppingDistance", &NavMeshAgent::_stoppingDistance)
        .Field("_avoidance", &NavMeshAgent::_avoidance);
}

}  // namespace engine
