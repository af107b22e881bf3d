#include "platform/engine/navigation/Crowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Assert.h"
#include "platform/engine/Errors.h"
#include "platform/engine/navigation/DetourVectors.h"

namespace engine::nav {

namespace {

constexpr int kMaxPath = 256;  // polygons a corridor holds; a longer way is walked as a partial one
// A moved target taken without a search must end this close (across the ground) to where it was asked for.
constexpr float kTargetSlack = 0.05f;
// Walking members look this many radii ahead for what to step aside from.
constexpr float kLookAheadRadii = 6;
// How far a member's line of sight may cut its corridor short, in radii, and how often (every this many steps).
constexpr float kShortcutRadii = 30;
constexpr std::uint64_t kShortcutEvery = 8;
// Oncoming walkers this many radii to either side of a walker's line make it keep right, up to this much of its pace;
// a walker counts as oncoming when it comes at least this share of the other's pace.
constexpr float kLaneRadii = 3;
constexpr float kKeepRight = 2.0f;
constexpr float kOncomingShare = 0.25f;
// Separation reaches this many radii.
constexpr float kSeparationRadii = 6;
constexpr int kProjectionPasses = 2;
// How far a standing member gives way next to a walking one when they overlap: it holds its ground four times as
// hard, so a fighter is not shoved off its target by those walking past.
constexpr float kStandingShare = 0.2f;
constexpr float kStill = 1e-4f;
// Neighbours this much beyond touching already count as touching, so that a walker yields before it overlaps.
constexpr float kContactSlack = 0.05f;
// The share of its pace a walker keeps pressing into a neighbour that stands.
constexpr float kPushingStanding = 0.3f;
constexpr float kRemovedDepth = -1e6f;

float Flat(Vector3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

Vector3 Ground(Vector3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

Crowd::Crowd(TileCacheMesh& mesh, int capacity) : mesh_(mesh) {
    members_.reserve(static_cast<std::size_t>(capacity));
}

int Crowd::Add(const Placement& at, const CrowdParams& params, Vector3 velocity) {
    int index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<int>(members_.size());
        members_.emplace_back();
    }
    Member& m = members_[index];
    m = Member{};
    m.used = true;
    m.params = params;
    m.position = at.point;
    m.velocity = velocity;
    m.corridor = std::make_unique<dtPathCorridor>();
    if (!m.corridor->init(kMaxPath)) {
        m.used = false;
        free_.push_back(index);
        throw InvalidOperationError("The navigation crowd could not take an agent: out of memory.");
    }
    const Vec3 point = In(at.point);
    m.corridor->reset(at.ref, point.v);
    ++count_;
    return index;
}

void Crowd::Remove(int index) {
    Member& m = members_[index];
    KARVOLD_ASSERT(m.used, "only a member is removed");
    m.used = false;
    m.corridor.reset();
    free_.push_back(index);
    --count_;
}

void Crowd::SetParams(int index, const CrowdParams& params) {
    members_[index].params = params;
    Unsettle(members_[index]);
}

void Crowd::WalkTo(int index, dtPolyRef ref, Vector3 target) {
    Member& m = members_[index];
    Unsettle(m);
    if (m.walk == Walk::Walking && !m.queued && PathComplete(index)) {
        const Vec3 point = In(target);
        m.corridor->moveTargetPosition(point.v, &mesh_.Query(), &mesh_.Filter());
        if (m.corridor->getLastPoly() == ref && Flat(Out(m.corridor->getTarget()) - target) <= kTargetSlack) {
            m.targetRef = ref;
            m.target = target;
            return;
        }
    }
    m.targetRef = ref;
    m.target = target;
    m.walk = Walk::Searching;
    if (!m.queued) {
        m.queued = true;
        searches_.push_back(index);
    }
}

void Crowd::Stand(int index) {
    Member& m = members_[index];
    m.walk = Walk::Standing;
    m.targetRef = 0;
    Unsettle(m);
    const Vec3 at = In(m.position);
    m.corridor->reset(m.corridor->getFirstPoly(), at.v);
}

Repair Crowd::RepairAfterRebuild(int index) {
    Member& m = members_[index];
    const dtNavMeshQuery& query = mesh_.Query();
    Unsettle(m);
    if (!query.isValidPolyRef(m.corridor->getFirstPoly(), &mesh_.Filter())) {
        return Repair::Lost;
    }
    const dtPolyRef* path = m.corridor->getPath();
    const int count = m.corridor->getPathCount();
    const bool intact =
        std::all_of(path, path + count, [&](dtPolyRef p) { return query.isValidPolyRef(p, &mesh_.Filter()); });
    if (intact) {
        return Repair::Intact;
    }
    const Vec3 at = In(m.position);
    m.corridor->trimInvalidPath(m.corridor->getFirstPoly(), at.v, &mesh_.Query(), &mesh_.Filter());
    return Repair::Trimmed;
}

bool Crowd::PathComplete(int index) const {
    const Member& m = members_[index];
    return m.walk == Walk::Walking && m.corridor->getLastPoly() == m.targetRef;
}

Vector3 Crowd::PathEnd(int index) const {
    return Out(members_[index].corridor->getTarget());
}

void Crowd::RunSearches() {
    // Members of one group stand on few polygons and walk to one: the same polygon path serves them all.
    struct Found {
        dtPolyRef from, to;
        std::vector<dtPolyRef> path;
    };
    std::vector<Found> found;
    std::size_t taken = 0;
    int searched = 0;
    for (; taken < searches_.size(); ++taken) {
        const int index = searches_[taken];
        Member& m = members_[index];
        if (!m.used || !m.queued) {
            continue;
        }
        const dtPolyRef from = m.corridor->getFirstPoly();
        auto shared = std::find_if(found.begin(), found.end(),
                                   [&](const Found& f) { return f.from == from && f.to == m.targetRef; });
        if (shared == found.end()) {
            if (searched == kSearchesPerStep) {
                break;
            }
            ++searched;
            const Vec3 start = In(m.position);
            const Vec3 end = In(m.target);
            path_.resize(kMaxPath);
            int count = 0;
            const dtStatus status = mesh_.Query().findPath(from, m.targetRef, start.v, end.v, &mesh_.Filter(),
                                                           path_.data(), &count, kMaxPath);
            found.push_back({from, m.targetRef, {}});
            if (dtStatusSucceed(status) && count > 0) {
                found.back().path.assign(path_.begin(), path_.begin() + count);
            }
            shared = std::prev(found.end());
        }
        m.queued = false;
        if (shared->path.empty()) {
            m.walk = Walk::Failed;
            continue;
        }
        Vec3 end = In(m.target);
        if (shared->path.back() != m.targetRef) {
            float nearest[3];
            if (dtStatusSucceed(mesh_.Query().closestPointOnPoly(shared->path.back(), end.v, nearest, nullptr))) {
                dtVcopy(end.v, nearest);
            }
        }
        m.corridor->setCorridor(end.v, shared->path.data(), static_cast<int>(shared->path.size()));
        m.walk = Walk::Walking;
    }
    searches_.erase(searches_.begin(), searches_.begin() + static_cast<std::ptrdiff_t>(taken));
}

Vector3 Crowd::Separation(int index) const {
    const Member& m = members_[index];
    const float range = m.params.radius * kSeparationRadii;
    Vector3 push;
    grid_.ForEachNear(at_[index], range, [&](int j) {
        if (j == index || !members_[j].used ||
            std::abs(at_[index].y - at_[j].y) > std::max(m.params.height, members_[j].params.height)) {
            return;
        }
        const Vector3 away = Ground(at_[index] - at_[j]);
        const float d = Flat(away);
        if (d < kStill || d > range) {
            return;
        }
        const float closeness = 1 - d / range;
        push += away * (closeness * closeness / d);
    });
    return push * m.params.separationWeight;
}

// How far to turn to the right (negative: to the left) of `forward`, for the nearest of what stands ahead in the way or
// comes the other way: always to the right of an oncoming walker, whichever side it comes on, and away from the side
// anything else stands on. Walkers coming the other way near its line, in the way or not, make it keep to the right as
// well, the more of them the harder: the two ways of a busy passage settle into two lanes instead of meeting head on in
// it.
float Crowd::Aside(int index, Vector3 forward) const {
    const Hot& me = hot_[index];
    const float lookAhead = me.radius * kLookAheadRadii;
    const float lane = me.radius * kLaneRadii;
    const float fx = forward.x, fz = forward.z;
    const float rx = fz, rz = -fx;  // right of forward
    const float followSpeed = 0.5f * members_[index].params.speed;
    const float oncomingSpeed = kOncomingShare * members_[index].params.speed;
    float nearest = lookAhead;
    float turn = 0;
    float oncoming = 0;
    // Only the strip ahead matters: search the square around it, not around the walker.
    const float halfAhead = lookAhead / 2;
    const Vector3 middle{me.x + fx * halfAhead, me.y, me.z + fz * halfAhead};
    const float reach =
        std::max(halfAhead * std::abs(fx) + lane * std::abs(fz), halfAhead * std::abs(fz) + lane * std::abs(fx));
    grid_.ForEachNear(middle, reach, [&](int j) {
        const Hot& other = hot_[j];
        const float ox = other.x - me.x, oz = other.z - me.z;
        const float ahead = ox * fx + oz * fz;
        if (ahead <= 0 || ahead >= lookAhead) {
            return;
        }
        const float side = ox * rx + oz * rz;
        if (std::abs(side) >= lane || j == index || !other.used || std::abs(me.y - other.y) > me.height) {
            return;
        }
        const float along = other.vx * fx + other.vz * fz;
        // By where it wants to go, not where it gets: one held up in a queue still wants its lane.
        const bool comesAtIt = other.walking && other.wx * fx + other.wz * fz < -oncomingSpeed;
        if (comesAtIt) {
            oncoming += 1 - ahead / lookAhead;
        }
        const float clearance = me.radius + other.radius;
        // Walking the same way at least half as fast: following it costs less than passing it.
        if (ahead >= nearest || std::abs(side) >= clearance || along > followSpeed) {
            return;
        }
        const float sign = comesAtIt || side <= 0 ? 1.0f : -1.0f;
        nearest = ahead;
        turn = sign * (clearance - std::abs(side)) / clearance * (1 - ahead / lookAhead);
    });
    const float keepRight = kKeepRight * std::min(1.0f, oncoming);
    return 2 * turn + keepRight;
}

// Walks no faster into a neighbour it touches than that neighbour moves away: pressing on would only pile bodies up
// for the projection to part again. The walk slides it along them instead, round a heap or a file in its way.
void Crowd::YieldToContacts(int index, Vector3& desired) const {
    const Hot& me = hot_[index];
    grid_.ForEachNear(at_[index], me.radius + maxRadius_ + kContactSlack, [&](int j) {
        const Hot& other = hot_[j];
        float nx = other.x - me.x, nz = other.z - me.z;
        const float reach = me.radius + other.radius + kContactSlack;
        const float d2 = nx * nx + nz * nz;
        if (d2 >= reach * reach || d2 < kStill * kStill || j == index || !other.used ||
            std::abs(me.y - other.y) > me.height) {
            return;
        }
        const float d = std::sqrt(d2);
        nx /= d;
        nz /= d;
        const float into = desired.x * nx + desired.z * nz;
        // One that stands is pushed aside slowly, so that a walker still finds its way into a formation.
        const float away = std::max(other.walking ? 0.0f : kPushingStanding * into, other.vx * nx + other.vz * nz);
        if (into > away) {
            // Half of what it may not walk into turns along the neighbour: to the right of one coming at it, so that
            // two meeting face to face both pass on their left, else to the side it already leans to.
            float tx = nz, tz = -nx;
            const bool oncoming = other.walking && other.wx * desired.x + other.wz * desired.z < 0;
            if (!oncoming && desired.x * tx + desired.z * tz < -kStill) {
                tx = -tx;
                tz = -tz;
            }
            const float held = into - away;
            desired.x += -nx * held + tx * held * 0.5f;
            desired.z += -nz * held + tz * held * 0.5f;
        }
    });
}

// The point the member heads for now: its corridor's next corner, or while its search waits its turn, the target
// itself (the corridor keeps it on the mesh on the way), so that no one stands waiting for a path.
bool Crowd::NextCorner(int index, Vector3& corner, bool& last) {
    Member& m = members_[index];
    if (m.walk == Walk::Searching) {
        corner = m.target;
        last = true;
        return true;
    }
    if (m.walk != Walk::Walking) {
        return false;
    }
    dtNavMeshQuery& query = mesh_.Query();
    float corners[3 * 2];
    unsigned char flags[2];
    dtPolyRef polys[2];
    int count = m.corridor->findCorners(corners, flags, polys, 2, &query, &mesh_.Filter());
    if (count > 1 && (steps_ + static_cast<std::uint64_t>(index)) % kShortcutEvery == 0) {
        m.corridor->optimizePathVisibility(&corners[3], m.params.radius * kShortcutRadii, &query, &mesh_.Filter());
        count = m.corridor->findCorners(corners, flags, polys, 2, &query, &mesh_.Filter());
    }
    if (count == 0) {
        return false;
    }
    corner = Out(corners);
    last = count == 1 && (flags[0] & DT_STRAIGHTPATH_END);
    return true;
}

void Crowd::Steer(int index, float dt) {
    Member& m = members_[index];
    Vector3 desired;
    Vector3 corner;
    bool last = false;
    if (NextCorner(index, corner, last)) {
        const Vector3 toCorner = Ground(corner - m.position);
        const float distance = Flat(toCorner);
        if (distance > kStill) {
            const Vector3 forward = toCorner / distance;
            float speed = m.params.speed;
            // Eases into the end of the way over the last two radii.
            if (last) {
                speed *= std::min(1.0f, distance / (2 * m.params.radius));
            }
            Vector3 direction = forward;
            if (m.params.sideStep) {
                // Looked at every other step, half the members one step and half the next: a walker's way ahead
                // changes little in a fiftieth of a second.
                if ((steps_ + static_cast<std::uint64_t>(index)) % 2 == 0) {
                    m.aside = Aside(index, forward);
                }
                direction = direction + Vector3{forward.z, 0, -forward.x} * m.aside;
            }
            if (m.params.separationWeight > 0) {
                direction = direction + Separation(index);
            }
            const float length = Flat(direction);
            desired = length > kStill ? direction * (speed / length) : Vector3{};
            YieldToContacts(index, desired);
        }
    }
    m.desired = desired;
    const Vector3 change = desired - m.velocity;
    const float most = m.params.acceleration * dt;
    const float size = Flat(change);
    m.velocity = size > most ? m.velocity + change * (most / size) : desired;
    m.velocity.y = 0;
    if (Flat(m.velocity) > kStill) {
        next_[index] = at_[index] + m.velocity * dt;
        moved_[index] = 1;
    } else {
        m.velocity = {};
    }
}

void Crowd::Project() {
    for (int pass = 0; pass < kProjectionPasses; ++pass) {
        // By position, not by iterator: members woken by a push join the list while it is walked.
        for (std::size_t k = 0; k < active_.size(); ++k) {
            const int i = active_[k];
            const Hot& a = hot_[i];
            const float widest = a.radius + maxRadius_;
            grid_.ForEachNear(at_[i], widest, [&](int j) {
                const Hot& b = hot_[j];
                float dx = next_[i].x - next_[j].x, dz = next_[i].z - next_[j].z;
                const float reach = a.radius + b.radius;
                const float d2 = dx * dx + dz * dz;
                // Pairs of two active members are settled once, by the first of them.
                if (d2 >= reach * reach || j == i || !b.used || (!members_[j].settled && j < i) ||
                    std::abs(next_[i].y - next_[j].y) > std::max(a.height, b.height)) {
                    return;
                }
                float d = std::sqrt(d2);
                if (d < kStill) {
                    // One on top of the other: part them along a direction fixed by their numbers.
                    const float angle = static_cast<float>(i * 7 + j * 13) * 0.618034f * 2 * math::kPi;
                    dx = std::cos(angle);
                    dz = std::sin(angle);
                    d = 0;
                } else {
                    dx /= d;
                    dz /= d;
                }
                float shareA = 0.5f;
                if (a.walking != b.walking) {
                    shareA = a.walking ? 1 - kStandingShare : kStandingShare;
                }
                const float overlap = reach - d;
                next_[i].x += dx * overlap * shareA;
                next_[i].z += dz * overlap * shareA;
                next_[j].x -= dx * overlap * (1 - shareA);
                next_[j].z -= dz * overlap * (1 - shareA);
                moved_[i] = 1;
                moved_[j] = 1;
                if (members_[j].settled) {
                    members_[j].settled = false;
                    active_.push_back(j);
                }
            });
        }
    }
}

void Crowd::KeepOnMesh(int index) {
    Member& m = members_[index];
    const Vec3 to = In(next_[index]);
    if (!m.corridor->movePosition(to.v, &mesh_.Query(), &mesh_.Filter())) {
        return;
    }
    m.position = Out(m.corridor->getPos());
    if (m.walk != Walk::Walking) {
        // A standing member's corridor is only where it stands: pushes must not grow it into a trail.
        m.corridor->reset(m.corridor->getFirstPoly(), m.corridor->getPos());
    }
}

void Crowd::Step(float dt) {
    ++steps_;
    RunSearches();
    const std::size_t size = members_.size();
    at_.resize(size);
    hot_.resize(size);
    next_.resize(size);
    moved_.assign(size, 0);
    active_.clear();
    maxRadius_ = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const Member& m = members_[i];
        // Removed members are kept out of the grid by their depth.
        at_[i] = m.used ? m.position : Vector3{0, kRemovedDepth, 0};
        next_[i] = at_[i];
        hot_[i] = {.x = at_[i].x,
                   .y = at_[i].y,
                   .z = at_[i].z,
                   .vx = m.velocity.x,
                   .vz = m.velocity.z,
                   .wx = m.desired.x,
                   .wz = m.desired.z,
                   .radius = m.params.radius,
                   .height = m.params.height,
                   .walking = m.walk == Walk::Walking,
                   .used = m.used};
        if (m.used) {
            maxRadius_ = std::max(maxRadius_, m.params.radius);
            if (!m.settled) {
                active_.push_back(static_cast<int>(i));
            }
        }
    }
    if (count_ == 0) {
        return;
    }
    grid_.Build(at_, 2 * maxRadius_, kRemovedDepth / 2);
    for (const int i : active_) {
        Steer(i, dt);
    }
    Project();
    for (const int i : active_) {
        Member& m = members_[i];
        if (moved_[i]) {
            KeepOnMesh(i);
            if (m.walk == Walk::Walking || m.walk == Walk::Searching) {
                // What it really did, held back by neighbours and walls: what those behind it go by next step.
                m.velocity = Ground(m.position - at_[i]) / dt;
            }
        }
        // Settles once it stands still with no one pushing it; a push in the projection wakes it again.
        m.settled = m.walk != Walk::Walking && m.walk != Walk::Searching && !moved_[i] && Flat(m.velocity) <= kStill;
    }
}

}  // namespace engine::nav
