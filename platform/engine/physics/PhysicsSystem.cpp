#include "platform/engine/physics/PhysicsSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefetch.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

namespace {

physics::Pose PoseOf(const Transform& t) {
    return {t.position(), t.rotation(), t.lossyScale()};
}

}  // namespace

PhysicsSystem::PhysicsSystem() = default;

PhysicsSystem::~PhysicsSystem() {
    // The scene normally goes first; a collider that outlives its world must not point into it.
    for (Collider* collider : colliders_) {
        collider->system_ = nullptr;
        collider->body_ = physics::BodyId::None;
    }
}

std::array<const GameObject*, 2> PhysicsSystem::HearingObjects(const Collider& collider) {
    const Rigidbody* rigidbody = collider.rigidbody_.Get();
    const GameObject* owner = rigidbody ? &rigidbody->gameObject() : nullptr;
    return {&collider.gameObject(), owner != &collider.gameObject() ? owner : nullptr};
}

bool PhysicsSystem::Heard(const Collider& collider) {
    for (const GameObject* object : HearingObjects(collider))
        if (object)
            for (const auto& component : object->components())
                if (component->Callbacks() & callbacks::kContact)
                    return true;
    return false;
}

void PhysicsSystem::Judge(Collider& collider) const {
    collider.rigidbodyChanges_ = Rigidbody::ChangeCount();
    collider.parent_ = collider.transform().parent();
    collider.rigidbody_ = collider.attachedRigidbody();
    collider.moving_ = collider.rigidbody_ && collider.LocalShape().type != physics::ShapeType::Ground;
    collider.heard_ = Heard(collider);
    collider.heardJudgedAt_ = Component::ContactListenersJoined();
}

physics::BodyDesc PhysicsSystem::Describe(const Collider& collider) const {
    physics::BodyDesc desc;
    desc.shape = collider.LocalShape();
    desc.pose = PoseOf(collider.transform());
    desc.layer = collider.layer_;
    desc.isTrigger = collider._isTrigger;
    desc.motion = collider.moving_ ? physics::Motion::Kinematic : physics::Motion::Static;
    desc.heard = collider.heard_;
    return desc;
}

void PhysicsSystem::Place(Collider& collider, physics::BodyId body) {
    const auto index = static_cast<std::size_t>(body.value) - 1;
    if (byBody_.size() <= index)
        byBody_.resize(index + 1, nullptr);
    byBody_[index] = &collider;
    collider.body_ = body;
}

void PhysicsSystem::Add(Collider& collider) {
    if (collider.system_)
        return;
    collider.layer_ = collider.gameObject().layer();
    Judge(collider);
    // A bad size throws here, before anything is kept: the collider simply stays out of the world.
    const physics::BodyId body = world_.Add(Describe(collider));
    Place(collider, body);
    collider.placedAt_ = Transform::ChangeCount();
    collider.system_ = this;
    collider.slot_ = colliders_.size();
    colliders_.push_back(&collider);
}

void PhysicsSystem::Remove(Collider& collider) {
    if (collider.system_ != this)
        return;
    world_.Remove(collider.body_);
    byBody_[static_cast<std::size_t>(collider.body_.value) - 1] = nullptr;
    Collider* last = colliders_.back();
    colliders_[collider.slot_] = last;
    last->slot_ = collider.slot_;
    colliders_.pop_back();
    collider.system_ = nullptr;
    collider.body_ = physics::BodyId::None;
}

void PhysicsSystem::Readd(Collider& collider) {
    // The new body goes in before the old one leaves, so a refused description leaves the collider as it was.
    const physics::BodyId old = collider.body_;
    const physics::BodyId body = world_.Add(Describe(collider));
    world_.Remove(old);
    byBody_[static_cast<std::size_t>(old.value) - 1] = nullptr;
    Place(collider, body);
    collider.placedAt_ = Transform::ChangeCount();
}

void PhysicsSystem::Reshape(Collider& collider) {
    world_.SetShape(collider.body_, collider.LocalShape());
}

bool PhysicsSystem::Rejudge(Collider& collider) {
    const bool wasMoving = collider.moving_;
    const bool wasHeard = collider.heard_;
    Judge(collider);
    if (collider.moving_ == wasMoving) {
        if (collider.heard_ != wasHeard)
            world_.SetHeard(collider.body_, collider.heard_);
        return false;
    }
    collider.layer_ = collider.gameObject().layer();
    Readd(collider);
    return true;
}

void PhysicsSystem::RigidbodyArrived(GameObject& object) {
    for (Collider* collider : object.GetComponents<Collider>())
        if (collider->system_)
            collider->system_->Rejudge(*collider);
    for (Transform* child : object.transform().children())
        RigidbodyArrived(child->gameObject());
}

void PhysicsSystem::Sync(Collider& collider) {
    const Transform& t = collider.transform();
    if (collider.rigidbodyChanges_ != Rigidbody::ChangeCount() || collider.parent_ != t.parent()) {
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
    if (const int layer = collider.gameObject().layer(); layer != collider.layer_) {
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
        [](const Collider& collider) {
            PrefetchObject(collider.transform());
            PrefetchObject(collider.gameObject());
        },
        [this](Collider& collider) { Sync(collider); });
    // The list stays valid whatever the handlers do to the colliders.
    for (const physics::ContactEvent& event : world_.Step())
        Deliver(event);
}

Collider* PhysicsSystem::Find(physics::BodyId body) const {
    const auto index = static_cast<std::size_t>(body.value) - 1;
    return index < byBody_.size() ? byBody_[index] : nullptr;
}

void PhysicsSystem::Deliver(const physics::ContactEvent& event) {
    Call call;
    switch (event.type) {
        case physics::ContactEventType::TriggerEnter:
            call = {&Component::OnTriggerEnter, "OnTriggerEnter", callbacks::kTriggerEnter};
            break;
        case physics::ContactEventType::TriggerExit:
            call = {&Component::OnTriggerExit, "OnTriggerExit", callbacks::kTriggerExit};
            break;
        case physics::ContactEventType::CollisionEnter:
            call = {&Component::OnCollisionEnter, "OnCollisionEnter", callbacks::kCollisionEnter};
            break;
        case physics::ContactEventType::CollisionExit:
            return;  // components have no such call
    }
    const Collider* first = Find(event.first);
    const Collider* second = Find(event.second);
    if (!first || !second)
        return;
    // The parts of one moving compound touch all the time; that is no event.
    if (first->rigidbody_ && first->rigidbody_ == second->rigidbody_)
        return;
    DeliverTo(event.first, event.second, call);
    DeliverTo(event.second, event.first, call);
}

void PhysicsSystem::DeliverTo(physics::BodyId receiver, physics::BodyId other, const Call& call) {
    const Collider* receiving = Find(receiver);
    if (!receiving || !Find(other))
        return;
    // Handlers may add or destroy components; the call list is fixed first and each entry checked before its call.
    // Only components whose type has the handler are listed: in a packed crowd most components of a unit hear
    // nothing, and each listed one costs a Ref. The list is a stretch of one reused buffer, kept by index.
    const std::size_t from = listeners_.size();
    for (const GameObject* object : HearingObjects(*receiving))
        if (object)
            for (const auto& component : object->components())
                if (component->Callbacks() & call.overrides)
                    listeners_.emplace_back(component.get());
    const std::size_t to = listeners_.size();
    for (std::size_t i = from; i < to; ++i) {
        Component* component = listeners_[i].Get();
        if (!component)
            continue;
        Collider* otherCollider = Find(other);
        if (!otherCollider || !Find(receiver))
            break;
        World::Guard(*component, call.name, [&] { (component->*call.handler)(*otherCollider); });
    }
    listeners_.resize(from);
}

bool PhysicsSystem::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                            bool hitTriggers) const {
    hit = {};
    const auto found = world_.Raycast(ray, maxDistance, layerMask, hitTriggers);
    if (!found)
        return false;
    Collider* collider = Find(found->body);
    if (!collider)
        return false;
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    hit.collider = collider;
    return true;
}

}  // namespace engine
