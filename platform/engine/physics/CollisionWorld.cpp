#include "platform/engine/physics/CollisionWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Errors.h"
#include "platform/engine/physics/Geometry.h"

namespace engine::physics {
namespace {

btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

Quaternion Normalized(Quaternion q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(length > 1e-6f))
        return Quaternion::Identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// A shape once its object's scale is applied: what the Bullet shape is built from.
struct ScaledShape {
    ShapeType type = ShapeType::Box;
    Vector3 halfExtents;       // Box, Ground
    float radius = 0;          // Sphere, Capsule
    float cylinderHeight = 0;  // Capsule: distance between the centres of its caps
    Vector3 offset;            // the Bullet shape's centre in the object's rotated frame

    bool SameGeometry(const ScaledShape& other) const {
        return type == other.type && halfExtents == other.halfExtents && radius == other.radius &&
               cylinderHeight == other.cylinderHeight;
    }
};

ScaledShape ApplyScale(const Shape& shape, Vector3 scale) {
    const Vector3 size = Abs(scale);
    ScaledShape s;
    s.type = shape.type;
    s.offset = Vector3::Scale(scale, shape.center);
    switch (shape.type) {
        case ShapeType::Box:
            s.halfExtents = Vector3::Scale(shape.halfExtents, size);
            break;
        case ShapeType::Sphere:
            s.radius = shape.radius * std::max({size.x, size.y, size.z});
            break;
        case ShapeType::Capsule:
            s.radius = shape.radius * std::max(size.x, size.z);
            s.cylinderHeight = std::max(0.0f, shape.height * size.y - 2 * s.radius);
            break;
        case ShapeType::Ground:
            s.halfExtents = {shape.halfExtents.x * size.x, kGroundThickness / 2, shape.halfExtents.z * size.z};
            s.offset -= Vector3::Up() * (kGroundThickness / 2);
            break;
    }
    return s;
}

std::unique_ptr<btConvexShape> MakeShape(const ScaledShape& s) {
    switch (s.type) {
        case ShapeType::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ShapeType::Capsule:
            return std::make_unique<btCapsuleShape>(s.radius, s.cylinderHeight);
        case ShapeType::Box:
        case ShapeType::Ground:
            break;
    }
    auto box = std::make_unique<btBoxShape>(ToBullet(s.halfExtents));
    // Bullet would round the box's edges by its margin; without one, box against box is measured on the exact boxes.
    box->setMargin(0);
    return box;
}

// The shape where it stands, in the form the touching test measures: a segment grown by a radius, or a box.
struct Core {
    bool round = false;
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;  // box
    Vector3 p0, p1;       // round: the segment, one point for a sphere
    float radius = 0;     // round
};

Core MakeCore(const Pose& pose, const ScaledShape& s) {
    Core core;
    core.rotation = Normalized(pose.rotation);
    core.center = pose.position + core.rotation * s.offset;
    core.round = s.type == ShapeType::Sphere || s.type == ShapeType::Capsule;
    core.halfExtents = s.halfExtents;
    core.radius = s.radius;
    const Vector3 axis = core.rotation * Vector3{0, s.cylinderHeight / 2, 0};
    core.p0 = core.center - axis;
    core.p1 = core.center + axis;
    return core;
}

btTransform ToBullet(const Core& core) {
    const Quaternion q = core.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(core.center));
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Size(float v) {
    return std::isfinite(v) && v >= 0;
}

void CheckShape(const Shape& s) {
    bool valid = Finite(s.center);
    switch (s.type) {
        case ShapeType::Box:
            valid = valid && Size(s.halfExtents.x) && Size(s.halfExtents.y) && Size(s.halfExtents.z);
            break;
        case ShapeType::Sphere:
            valid = valid && Size(s.radius);
            break;
        case ShapeType::Capsule:
            valid = valid && Size(s.radius) && Size(s.height);
            break;
        case ShapeType::Ground:
            valid = valid && Size(s.halfExtents.x) && Size(s.halfExtents.z);
            break;
    }
    if (!valid)
        throw ArgumentError("A shape's sizes must be finite and not negative.", "shape");
}

void CheckLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount)
        throw ArgumentError("A layer must be between 0 and 31.", "layer");
}

struct Body {
    BodyId id = BodyId::None;
    BodyDesc desc;
    ScaledShape scaled;
    Core core;
    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btCollisionObject> object;
    std::uint64_t changedIn = 0;  // the number of the step interval it last moved, changed shape or entered in
};

const Body& BodyOf(const btCollisionObject* object) {
    return *static_cast<const Body*>(object->getUserPointer());
}
const Body& BodyOf(const btBroadphaseProxy* proxy) {
    return BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Scenery against scenery, and two bodies nobody hears, never make a pair, so the broadphase does not even hand such
// pairs to the narrowphase.
class KinematicPairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const BodyDesc& da = BodyOf(a).desc;
        const BodyDesc& db = BodyOf(b).desc;
        return (da.motion == Motion::Kinematic || db.motion == Motion::Kinematic) && (da.heard || db.heard);
    }
};

// Visits the bodies whose tree volumes the ray crosses and keeps the closest exact hit. Equal distances go to the
// lower id, so the answer never depends on the shape of the tree.
class ClosestHitCallback : public btBroadphaseRayCallback {
public:
    // The tree is walked from `enter` to `exit` along the ray.
    ClosestHitCallback(const Ray& ray, float enter, float exit, Layers mask, bool hitTriggers)
        : ray_(ray), bestDistance_(exit), mask_(mask), hitTriggers_(hitTriggers) {
        const btVector3 direction = ToBullet(ray.direction);
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = exit - enter;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const Body& body = BodyOf(proxy);
        if (!mask_.Includes(body.desc.layer) || (body.desc.isTrigger && !hitTriggers_)) {
            return true;
        }
        const Core& core = body.core;
        const auto contact = core.round ? CastRayRound(ray_, bestDistance_, core.p0, core.p1, core.radius)
                                        : CastRayBox(ray_, bestDistance_, core.center, core.rotation, core.halfExtents);
        // A contact is never farther than the best so far.
        if (contact && (contact->distance < bestDistance_ || best_.body == BodyId::None || body.id < best_.body)) {
            bestDistance_ = contact->distance;
            best_.distance = contact->distance;
            best_.normal = contact->normal;
            best_.body = body.id;
            best_.userData = body.desc.userData;
        }
        return true;
    }

    std::optional<RayHit> Result() const {
        if (best_.body == BodyId::None) {
            return std::nullopt;
        }
        RayHit hit = best_;
        hit.point = ray_.GetPoint(hit.distance);
        return hit;
    }

private:
    Ray ray_;
    float bestDistance_;
    RayHit best_;
    Layers mask_;
    bool hitTriggers_;
};

// The span [enter, exit] of the ray inside the box, or nothing when it misses.
std::optional<std::pair<float, float>> ClipToBox(Vector3 origin, Vector3 direction, float maxDistance,
                                                 const btVector3& min, const btVector3& max) {
    float enter = 0, exit = maxDistance;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = min[axis], hi = max[axis];
        if (d[axis] == 0) {
            if (o[axis] < lo || o[axis] > hi)
                return std::nullopt;
            continue;
        }
        float t0 = (lo - o[axis]) / d[axis], t1 = (hi - o[axis]) / d[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit)
            return std::nullopt;
    }
    return std::pair{enter, exit};
}

// Two bodies, the lower id in the high half: sorting the keys orders pairs by (first, second).
using PairKey = std::uint64_t;

PairKey MakeKey(BodyId a, BodyId b) {
    const auto lo = static_cast<std::uint64_t>(std::min(a, b).value);
    const auto hi = static_cast<std::uint64_t>(std::max(a, b).value);
    return lo << 32 | hi;
}
BodyId First(PairKey key) {
    return BodyId{static_cast<std::uint32_t>(key >> 32)};
}
BodyId Second(PairKey key) {
    return BodyId{static_cast<std::uint32_t>(key & 0xFFFFFFFFu)};
}

// Only whether two bodies touch matters, never how deep or where, so a distance query is enough; Bullet's contact
// generation would run its penetration solver for every unit standing on the ground.
bool Touching(const Body& a, const Body& b) {
    constexpr float kSlack = CollisionWorld::kContactDistance;
    const Core& ca = a.core;
    const Core& cb = b.core;
    if (ca.round && cb.round) {
        const float reach = ca.radius + cb.radius + kSlack;
        return SegmentSegmentDistanceSquared(ca.p0, ca.p1, cb.p0, cb.p1) <= reach * reach;
    }
    if (ca.round || cb.round) {
        const Core& round = ca.round ? ca : cb;
        const Core& box = ca.round ? cb : ca;
        const float reach = round.radius + kSlack;
        return SegmentBoxDistanceSquared(round.p0, round.p1, box.center, box.rotation, box.halfExtents) <=
               reach * reach;
    }
    // Two boxes: rare (a moving box is no unit), left to GJK on Bullet's shapes.
    const btTransform& ta = a.object->getWorldTransform();
    const btTransform& tb = b.object->getWorldTransform();
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.fuzzyZero()) {
        guess.setValue(1, 0, 0);
    }
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(a.shape.get(), ta, b.shape.get(), tb, guess, result)) {
        // The cores overlap, or are so close that GJK cannot tell them apart.
        return true;
    }
    // The distance is between Bullet's shrunken cores, which its margins grow back.
    return result.distance <= a.shape->getMargin() + b.shape->getMargin() + kSlack;
}

// Sorts by a few counting passes over the bytes that vary: in a crowd packed against a wall tens of thousands of pairs
// are judged every step, and a comparison sort of them cost as much as judging them.
void SortKeys(std::vector<PairKey>& keys, std::vector<PairKey>& scratch) {
    constexpr std::size_t kSmall = 256;
    if (keys.size() < kSmall) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    PairKey used = 0;
    for (const PairKey key : keys)
        used |= key;
    scratch.resize(keys.size());
    for (int shift = 0; shift < 64; shift += 8) {
        // A byte that is zero in every key leaves the order as it is.
        if (((used >> shift) & 0xFF) == 0)
            continue;
        std::size_t counts[257] = {};
        for (const PairKey key : keys)
            ++counts[((key >> shift) & 0xFF) + 1];
        for (int i = 0; i < 256; ++i)
            counts[i + 1] += counts[i];
        for (const PairKey key : keys)
            scratch[counts[(key >> shift) & 0xFF]++] = key;
        keys.swap(scratch);
    }
}

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1;
    return info;
}

}  // namespace

struct CollisionWorld::Impl {
    // Bullet's contact generation never runs here, so its memory pools can stay tiny.
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    KinematicPairFilter pairFilter;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    // Moving bodies nobody hears. They can pair only with heard bodies, which look for them here each step; among
    // themselves they are never paired, so their tree is never collided with itself (a crowd pressed into a pile
    // would overlap hundreds of times over).
    btDbvtBroadphase crowdBroadphase;
    btCollisionWorld crowdWorld{&dispatcher, &crowdBroadphase, &configuration};

    // Indexed by id - 1; a removed body leaves a null slot, since ids are never reused.
    std::vector<std::unique_ptr<Body>> bodies;
    std::size_t bodyCount = 0;
    std::vector<PairKey> touching;  // sorted
    std::vector<PairKey> current;
    std::vector<PairKey> judged;  // this step's touching pairs with a changed body
    std::vector<PairKey> scratch;
    std::uint64_t steps = 0;
    std::vector<ContactEvent> events;

    Impl() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
        // A moved body's tree volume stretches ahead of it by half its size, so a unit walking a few centimetres a
        // step is re-filed in the tree only now and then.
        broadphase.setVelocityPrediction(1.0f);
        crowdBroadphase.setVelocityPrediction(1.0f);
        crowdBroadphase.m_deferedcollide = true;
    }

    ~Impl() {
        for (const auto& body : bodies) {
            if (body && InWorld(*body))
                WorldOf(*body).removeCollisionObject(body->object.get());
        }
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    Body* Find(BodyId id) const {
        const auto index = static_cast<std::size_t>(id.value);
        return index >= 1 && index <= bodies.size() ? bodies[index - 1].get() : nullptr;
    }

    Body& At(BodyId id) const {
        Body* body = Find(id);
        if (!body)
            throw ArgumentError("There is no body with this id in the collision world.", "body");
        return *body;
    }

    static bool InWorld(const Body& body) { return body.object->getBroadphaseHandle() != nullptr; }

    bool Changed(const Body& body) const { return body.changedIn == steps; }

    static bool InCrowd(const Body& body) { return body.desc.motion == Motion::Kinematic && !body.desc.heard; }
    btCollisionWorld& WorldOf(const Body& body) { return InCrowd(body) ? crowdWorld : world; }

    void Enter(Body& body) {
        body.changedIn = steps;
        btCollisionWorld& in = WorldOf(body);
        in.addCollisionObject(body.object.get());
        // Bullet files a new body by its bare bounds; every later move adds the contact margin, and so must this.
        in.updateSingleAabb(body.object.get());
    }

    // The broadphase judged the body's pairs by its old flags: filed again, they are judged anew, and the step after
    // judges its touching afresh.
    void SetHeard(Body& body, bool heard) {
        if (!body.desc.enabled) {
            body.desc.heard = heard;
            return;
        }
        WorldOf(body).removeCollisionObject(body.object.get());
        body.desc.heard = heard;
        Enter(body);
        if (!body.desc.heard) {
            std::erase_if(touching, [&](PairKey p) {
                const BodyId other = First(p) == body.id ? Second(p) : Second(p) == body.id ? First(p) : BodyId::None;
                return other != BodyId::None && !At(other).desc.heard;
            });
        }
    }

    void Leave(Body& body) {
        WorldOf(body).removeCollisionObject(body.object.get());
        std::erase_if(touching, [&](PairKey p) { return First(p) == body.id || Second(p) == body.id; });
    }

    // Rebuilds the Bullet shape only when the scaled geometry changed; moving is just a new transform.
    void Place(Body& body) {
        const ScaledShape scaled = ApplyScale(body.desc.shape, body.desc.pose.scale);
        if (!body.shape || !scaled.SameGeometry(body.scaled)) {
            auto shape = MakeShape(scaled);
            body.object->setCollisionShape(shape.get());
            body.shape = std::move(shape);
        }
        body.scaled = scaled;
        body.core = MakeCore(body.desc.pose, scaled);
        body.changedIn = steps;
        body.object->setWorldTransform(ToBullet(body.core));
        if (InWorld(body))
            WorldOf(body).updateSingleAabb(body.object.get());
    }

    // Both bodies are still here: a body that leaves takes its pairs with it.
    ContactEvent MakeEvent(PairKey pair, bool entered) const {
        const BodyDesc& first = At(First(pair)).desc;
        const BodyDesc& second = At(Second(pair)).desc;
        ContactEvent e;
        const bool trigger = first.isTrigger || second.isTrigger;
        e.type = trigger ? (entered ? ContactEventType::TriggerEnter : ContactEventType::TriggerExit)
                         : (entered ? ContactEventType::CollisionEnter : ContactEventType::CollisionExit);
        e.first = First(pair);
        e.second = Second(pair);
        e.firstUserData = first.userData;
        e.secondUserData = second.userData;
        return e;
    }

    // Notes the pair as touching now when it may have changed: two bodies that kept their places since the last step
    // touch as they did then, and are carried over instead.
    void Judge(const btBroadphaseProxy& pa, const btBroadphaseProxy& pb) {
        const Body& a = BodyOf(&pa);
        const Body& b = BodyOf(&pb);
        // The broadphase drops pairs that drifted apart only a few at a time, and a tree's volumes are wider than
        // the bodies' bounds.
        if ((Changed(a) || Changed(b)) &&
            TestAabbAgainstAabb2(pa.m_aabbMin, pa.m_aabbMax, pb.m_aabbMin, pb.m_aabbMax) && Touching(a, b))
            judged.push_back(MakeKey(a.id, b.id));
    }

    // Every heard body looks for the crowd's bodies within its bounds; those pairs are judged as the broadphase's are.
    void JudgeCrowdPairs() {
        crowdBroadphase.m_sets[0].optimizeIncremental(1);
        if (crowdWorld.getNumCollisionObjects() == 0)
            return;
        struct Finder : btBroadphaseAabbCallback {
            Impl* impl = nullptr;
            const btBroadphaseProxy* heard = nullptr;
            bool process(const btBroadphaseProxy* proxy) override {
                impl->Judge(*heard, *proxy);
                return true;
            }
        } finder;
        finder.impl = this;
        const btCollisionObjectArray& objects = world.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            if (!BodyOf(objects[i]).desc.heard)
                continue;
            finder.heard = objects[i]->getBroadphaseHandle();
            crowdBroadphase.aabbTest(finder.heard->m_aabbMin, finder.heard->m_aabbMax, finder);
        }
    }

    void FindTouchingPairs() {
        // Bullet's contact generation is never dispatched; the broadphase pairs are judged here.
        world.computeOverlappingPairs();
        judged.clear();
        const btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            Judge(*pairs[i].m_pProxy0, *pairs[i].m_pProxy1);
        }
        JudgeCrowdPairs();
        SortKeys(judged, scratch);
        judged.erase(std::unique(judged.begin(), judged.end()), judged.end());
        // A pair of unchanged bodies cannot have started touching: had their bounds overlapped when one of them last
        // changed, the broadphase would have held the pair then and it would have been judged.
        current.clear();
        auto next = judged.begin();
        for (const PairKey pair : touching) {
            if (Changed(*Find(First(pair))) || Changed(*Find(Second(pair)))) {
                continue;
            }
            for (; next != judged.end() && *next < pair; ++next) {
                current.push_back(*next);
            }
            current.push_back(pair);
        }
        current.insert(current.end(), next, judged.end());
        ++steps;
    }

    void ReportChanges() {
        events.clear();
        auto before = touching.begin();
        auto now = current.begin();
        while (before != touching.end() || now != current.end()) {
            if (now == current.end() || (before != touching.end() && *before < *now)) {
                events.push_back(MakeEvent(*before++, false));
            } else if (before == touching.end() || *now < *before) {
                events.push_back(MakeEvent(*now++, true));
            } else {
                ++before;
                ++now;
            }
        }
        std::swap(touching, current);
    }
};

CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>()) {}
CollisionWorld::~CollisionWorld() = default;
CollisionWorld::CollisionWorld(CollisionWorld&&) noexcept = default;
CollisionWorld& CollisionWorld::operator=(CollisionWorld&&) noexcept = default;

BodyId CollisionWorld::Add(const BodyDesc& desc) {
    CheckLayer(desc.layer);
    CheckShape(desc.shape);
    if (desc.shape.type == ShapeType::Ground && desc.motion == Motion::Kinematic) {
        throw ArgumentError("A ground cannot be kinematic.", "desc");
    }
    auto body = std::make_unique<Body>();
    body->id = BodyId{static_cast<std::uint32_t>(impl_->bodies.size() + 1)};
    body->desc = desc;
    body->object = std::make_unique<btCollisionObject>();
    body->object->setUserPointer(body.get());
    body->object->setCollisionFlags(desc.motion == Motion::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                                     : btCollisionObject::CF_STATIC_OBJECT);
    Body& added = *body;
    impl_->bodies.push_back(std::move(body));
    ++impl_->bodyCount;
    impl_->Place(added);
    if (added.desc.enabled)
        impl_->Enter(added);
    return added.id;
}

bool CollisionWorld::Remove(BodyId id) {
    Body* body = impl_->Find(id);
    if (!body)
        return false;
    if (body->desc.enabled)
        impl_->Leave(*body);
    impl_->bodies[static_cast<std::size_t>(id.value) - 1].reset();
    --impl_->bodyCount;
    return true;
}

void CollisionWorld::SetPose(BodyId id, const Pose& pose) {
    Body& body = impl_->At(id);
    if (body.desc.pose == pose)
        return;
    body.desc.pose = pose;
    impl_->Place(body);
}

void CollisionWorld::SetShape(BodyId id, const Shape& shape) {
    Body& body = impl_->At(id);
    CheckShape(shape);
    if (shape.type == ShapeType::Ground && body.desc.motion == Motion::Kinematic) {
        throw ArgumentError("A ground cannot be kinematic.", "shape");
    }
    if (body.desc.shape == shape)
        return;
    body.desc.shape = shape;
    impl_->Place(body);
}

void CollisionWorld::SetLayer(BodyId id, int layer) {
    Body& body = impl_->At(id);
    CheckLayer(layer);
    body.desc.layer = layer;
}

void CollisionWorld::SetEnabled(BodyId id, bool enabled) {
    Body& body = impl_->At(id);
    if (body.desc.enabled == enabled)
        return;
    if (enabled) {
        body.desc.enabled = true;
        impl_->Enter(body);
    } else {
        impl_->Leave(body);
        body.desc.enabled = false;
    }
}

void CollisionWorld::SetHeard(BodyId id, bool heard) {
    Body& body = impl_->At(id);
    if (body.desc.heard == heard)
        return;
    impl_->SetHeard(body, heard);
}

const BodyDesc& CollisionWorld::Get(BodyId id) const {
    return impl_->At(id).desc;
}
bool CollisionWorld::Contains(BodyId id) const {
    return impl_->Find(id) != nullptr;
}
std::size_t CollisionWorld::BodyCount() const {
    return impl_->bodyCount;
}

Vector3 CollisionWorld::ClosestPoint(BodyId id, Vector3 point) const {
    const Core& core = impl_->At(id).core;
    return core.round ? ClosestPointRound(point, core.p0, core.p1, core.radius)
                      : ClosestPointBox(point, core.center, core.rotation, core.halfExtents);
}

std::optional<RayHit> CollisionWorld::CastRay(const Ray& ray, float maxDistance, Layers layerMask,
                                              bool hitTriggers) const {
    const Ray unit{ray.origin, ray.direction.Normalized()};
    if (unit.direction == Vector3::Zero() || !(maxDistance > 0) || layerMask.Empty() || impl_->bodyCount == 0) {
        return std::nullopt;
    }
    // The tree walk needs a finite segment: an unlimited ray ends where it leaves the world's bounds.
    btVector3 min, max;
    impl_->broadphase.getBroadphaseAabb(min, max);
    if (impl_->crowdWorld.getNumCollisionObjects() > 0) {
        btVector3 crowdMin, crowdMax;
        impl_->crowdBroadphase.getBroadphaseAabb(crowdMin, crowdMax);
        min.setMin(crowdMin);
        max.setMax(crowdMax);
    }
    const btVector3 slack(1, 1, 1);
    const auto span = ClipToBox(unit.origin, unit.direction, maxDistance, min - slack, max + slack);
    if (!span) {
        return std::nullopt;
    }
    const auto [enter, exit] = *span;
    ClosestHitCallback callback(unit, enter, exit, layerMask, hitTriggers);
    const btVector3 from = ToBullet(unit.GetPoint(enter));
    const btVector3 to = ToBullet(unit.GetPoint(exit));
    impl_->broadphase.rayTest(from, to, callback);
    impl_->crowdBroadphase.rayTest(from, to, callback);
    return callback.Result();
}

const std::vector<ContactEvent>& CollisionWorld::Step() {
    impl_->FindTouchingPairs();
    impl_->ReportChanges();
    return impl_->events;
}

}  // namespace engine::physics
