/*
 * Keeps the parent and child links of the hierarchy in step and converts between local and world
 * placement by recursing up the parents. The local values are the ones that count; the WorkOut
 * methods only fill the caches behind the header's getters. So a change of a local value or a
 * parent must be followed by Touch(), or this transform and its descendants go on returning old
 * world values.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"

namespace engine {

void Transform::DetachFromParent() {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return;
    // The walk starts at the new parent itself, so a transform cannot become its own parent
    // either. It runs before anything changes, so a throw leaves the hierarchy as it was.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this)
            throw InvalidOperationError("An object cannot become a child of its own descendant.");
    // Read while the old parent is still linked; after the move these would describe the new
    // place.
    const bool wasActive = sceneObject().IsActiveInTree();
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 scale = worldScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    Touch();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Local scale is world scale over the parent's, axis by axis: 6 under a parent of 2
        // becomes 3. A zero parent axis keeps the world value undivided.
        const Vector3 ps = parent_ ? parent_->worldScale() : Vector3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        Touch();
    }
    // Comes last, so that the callbacks find the links and the placement already final.
    const bool isActive = sceneObject().IsActiveInTree();
    if (SceneLifecycle* lifecycle = sceneObject().lifecycle(); lifecycle && wasActive != isActive) {
        if (isActive)
            lifecycle->TreeActivated(sceneObject());
        else
            lifecycle->TreeDeactivated(sceneObject());
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw IndexOutOfRangeError("Transform child out of bounds");
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_)
        return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the size no longer counts this transform: with three siblings
    // in all, index 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// An empty path gives this transform itself. At each level the first child with the name is taken,
// with no return to a later namesake if the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->sceneObject().name() == part) {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Vector3 Transform::WorkOutPosition() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

Quaternion Transform::WorkOutRotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    // From world = parent * local; the inverse must stand on the left because quaternion products
    // do not commute.
    localRotation_ = parent_ ? parent_->rotation().Inverse() * world : world;
    Touch();
}

Vector3 Transform::WorkOutScale() const {
    return parent_ ? Vector3::Scale(parent_->worldScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse order: the outer parents first, then offset, rotation and
    // scale.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    return {div(unrotated.x, localScale_.x), div(unrotated.y, localScale_.y), div(unrotated.z, localScale_.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 dir = worldTarget - position();
    if (dir.SqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
