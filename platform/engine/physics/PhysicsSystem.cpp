#include "platform/engine/physics/PhysicsSystem.h"

#include "platform/engine/Prefetch.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/MovingBody.h"
#include "platform/engine/physics/Volume.h"

namespace engine {

namespace {

physics::Pose PoseOf(const Transform& t) {
    return {t.position(), t.rotation(), t.worldScale()};
}

}  // namespace

PhysicsSystem::PhysicsSystem() = default;

PhysicsSystem::~PhysicsSystem() {
    // The scene normally goes first; a collider that outlives its world must not point into it.
    for (Volume* collider : colliders_) {
        collider->system_ = nullptr;
        collider->body_ = physics::BodyId::None;
    }
}

std::array<const SceneObject*, 2> PhysicsSystem::HearingObjects(const Volume& collider) {
    const MovingBody* movingBody = collider.movingBody_.Get();
    const SceneObject* owner = movingBody ? &movingBody->sceneObject() : nullptr;
    return {&collider.sceneObject(), owner != &collider.sceneObject() ? owner : nullptr};
}

bool PhysicsSystem::Heard(const Volume& collider) {
    for (const SceneObject* object : HearingObjects(collider))
        if (object)
            for (const auto& component : object->components())
                if (component->Phases() & phases::kContacts)
                    return true;
    return false;
}

void PhysicsSystem::Judge(Volume& collider) const {
    collider.movingBodyChanges_ = MovingBody::ChangeCount();
    collider.parent_ = collider.transform().parent();
    collider.movingBody_ = collider.attachedMovingBody();
    collider.moving_ = collider.movingBody_ && collider.LocalShape().type != physics::ShapeType::Ground;
    collider.heard_ = Heard(collider);
    collider.heardJudgedAt_ = Component::ContactListenersJoined();
}

physics::BodyDesc PhysicsSystem::Describe(const Volume& collider) const {
    physics::BodyDesc desc;
    desc.shape = collider.LocalShape();
    desc.pose = PoseOf(collider.transform());
    desc.layer = collider.layer_;
    desc.isTrigger = collider._isTrigger;
    desc.motion = collider.moving_ ? physics::Motion::Kinematic : physics::Motion::Static;
    desc.heard = collider.heard_;
    return desc;
}

void PhysicsSystem::Place(Volume& collider, physics::BodyId body) {
    const auto index = static_cast<std::size_t>(body.value) - 1;
    if (byBody_.size() <= index)
        byBody_.resize(index + 1, nullptr);
    byBody_[index] = &collider;
    collider.body_ = body;
}

void PhysicsSystem::Add(Volume& collider) {
    if (collider.system_)
        return;
    collider.layer_ = collider.sceneObject().layer();
    Judge(collider);
    // A bad size throws here, before anything is kept: the collider simply stays out of the world.
    const physics::BodyId body = world_.Add(Describe(collider));
    Place(collider, body);
    collider.placedAt_ = Transform::ChangeCount();
    collider.system_ = this;
    collider.slot_ = colliders_.size();
    colliders_.push_back(&collider);
}

void PhysicsSystem::Remove(Volume& collider) {
    if (collider.system_ != this)
        return;
    world_.Remove(collider.body_);
    byBody_[static_cast<std::size_t>(collider.body_.value) - 1] = nullptr;
    Volume* last = colliders_.back();
    colliders_[collider.slot_] = last;
    last->slot_ = collider.slot_;
    colliders_.pop_back();
    collider.system_ = nullptr;
    collider.body_ = physics::BodyId::None;
}

void PhysicsSystem::Readd(Volume& collider) {
    // The new body goes in before the old one leaves, so a refused description leaves the collider as it was.
    const physics::BodyId old = collider.body_;
    const physics::BodyId body = world_.Add(Describe(collider));
    world_.Remove(old);
    byBody_[static_cast<std::size_t>(old.value) - 1] = nullptr;
    Place(collider, body);
    collider.placedAt_ = Transform::ChangeCount();
}

void PhysicsSystem::Reshape(Volume& collider) {
    world_.SetShape(collider.body_, collider.LocalShape());
}

bool PhysicsSystem::Rejudge(Volume& collider) {
    const bool wasMoving = collider.moving_;
    const bool wasHeard = collider.heard_;
    Judge(collider);
    if (collider.moving_ == wasMoving) {
        if (collider.heard_ != wasHeard)
            world_.SetHeard(collider.body_, collider.heard_);
        return false;
    }
    collider.layer_ = collider.sceneObject().layer();
    Readd(collider);
    return true;
}

void PhysicsSystem::MovingBodyArrived(SceneObject& object) {
    for (Volume* collider : object.GetComponents<Volume>())
        if (collider->system_)
            collider->system_->Rejudge(*collider);
    for (Transform* child : object.transform().children())
        MovingBodyArrived(child->sceneObject());
}

void PhysicsSystem::Sync(Volume& collider) {
    const Transform& t = collider.transform();
    if (collider.movingBodyChanges_ != MovingBody::ChangeCount() || collider.parent_ != t.parent()) {
        if (Rejudge(collider))
            return;
    }
    if (!collider.heard_ && collider.heardJudgedAt_ != Component::ContactListenersJoined()) {
        collider.heardJudgedAt_ = Component::ContactListenersJoined();
        if (Heard(collider)) {
            collider.heard_ = true;
            world_.SetHeard(collider.body_, true);
        }
    }
    if (const int layer = collider.sceneObject().layer(); layer != collider.layer_) {
        collider.layer_ = layer;
        world_.SetLayer(collider.body_, layer);
    }
    // Most of a battle's colliders stand still in any one step: walls, and units holding their ground.
    if (t.ChangedSince(collider.placedAt_)) {
        world_.SetPose(collider.body_, PoseOf(t));
        collider.placedAt_ = Transform::ChangeCount();
    }
}

void PhysicsSystem::PhysicsStep(float /*dt*/) {
    // The colliders, their transforms and objects lie all over memory; the walk asks for them ahead.
    ForEachPrefetched(
        colliders_,
        [](const Volume& collider) {
            PrefetchObject(collider.transform());
            PrefetchObject(collider.sceneObject());
        },
        [this](Volume& collider) { Sync(collider); });
    // The list stays valid whatever the handlers do to the colliders.
    for (const physics::ContactEvent& event : world_.Step())
        Deliver(event);
}

Volume* PhysicsSystem::Find(physics::BodyId body) const {
    const auto index = static_cast<std::size_t>(body.value) - 1;
    return index < byBody_.size() ? byBody_[index] : nullptr;
}

void PhysicsSystem::Deliver(const physics::ContactEvent& event) {
    Call call;
    switch (event.type) {
        case physics::ContactEventType::TriggerEnter:
            call = {&Component::OnVolumeEnter, "OnVolumeEnter", phases::kVolumeEnter};
            break;
        case physics::ContactEventType::TriggerExit:
            call = {&Component::OnVolumeLeave, "OnVolumeLeave", phases::kVolumeLeave};
            break;
        case physics::ContactEventType::CollisionEnter:
            call = {&Component::OnContact, "OnContact", phases::kContact};
            break;
        case physics::ContactEventType::CollisionExit:
            return;  // components have no such call
    }
    const Volume* first = Find(event.first);
    const Volume* second = Find(event.second);
    if (!first || !second)
        return;
    // The parts of one moving compound touch all the time; that is no event.
    if (first->movingBody_ && first->movingBody_ == second->movingBody_)
        return;
    DeliverTo(event.first, event.second, call);
    DeliverTo(event.second, event.first, call);
}

void PhysicsSystem::DeliverTo(physics::BodyId receiver, physics::BodyId other, const Call& call) {
    const Volume* receiving = Find(receiver);
    if (!receiving || !Find(other))
        return;
    // Handlers may add or destroy components; the call list is fixed first and each entry checked before its call.
    // Only components whose type has the handler are listed: in a packed crowd most components of a unit hear
    // nothing, and each listed one costs a Ref. The list is a stretch of one reused buffer, kept by index.
    const std::size_t from = listeners_.size();
    for (const SceneObject* object : HearingObjects(*receiving))
        if (object)
            for (const auto& component : object->components())
                if (component->Phases() & call.phase)
                    listeners_.emplace_back(component.get());
    const std::size_t to = listeners_.size();
    for (std::size_t i = from; i < to; ++i) {
        Component* component = listeners_[i].Get();
        if (!component)
            continue;
        Volume* otherVolume = Find(other);
        if (!otherVolume || !Find(receiver))
            break;
        Guard(*component, call.name, [&] { (component->*call.handler)(*otherVolume); });
    }
    listeners_.resize(from);
}

bool PhysicsSystem::CastRay(const Ray& ray, RayHit& hit, float maxDistance, Layers layerMask, bool hitTriggers) const {
    hit = {};
    const auto found = world_.CastRay(ray, maxDistance, layerMask, hitTriggers);
    if (!found)
        return false;
    Volume* collider = Find(found->body);
    if (!collider)
        return false;
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    hit.collider = collider;
    return true;
}

}  // namespace engine
