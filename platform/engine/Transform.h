#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// Placement of an object and its place in the hierarchy. Every SceneObject has exactly one, created with it.
class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // throws IndexOutOfRangeError
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* Find(std::string_view path) const;  // "child/grandchild", by names

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Touch();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Touch();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Touch();
    }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // The world placement is worked out again only after this transform or a parent changed; a unit's placement is
    // read by many components in every step but changes at most once in it.
    Vector3 position() const {
        if (!parent_)
            return localPosition_;
        if (!Fresh(positionAt_)) {
            worldPosition_ = WorkOutPosition();
            positionAt_ = Stamp();
        }
        return worldPosition_;
    }
    void SetPosition(Vector3 world);
    Quaternion rotation() const {
        if (!parent_)
            return localRotation_;
        if (!Fresh(rotationAt_)) {
            worldRotation_ = WorkOutRotation();
            rotationAt_ = Stamp();
        }
        return worldRotation_;
    }
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    Vector3 worldScale() const {
        if (!parent_)
            return localScale_;
        if (!Fresh(scaleAt_)) {
            worldScale_ = WorkOutScale();
            scaleAt_ = Stamp();
        }
        return worldScale_;
    }

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    // Turns so that forward points at the target; a target at the same place leaves the rotation as it is.
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
    void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    const std::vector<Transform*>& children() const { return children_; }

    // Every change of any transform's placement or parent takes the next number of one count for the whole run. A
    // reader that noted ChangeCount() knows the world placement moved since when ChangedSince(noted) is true: this
    // transform or one of its parents changed after it.
    static std::uint64_t ChangeCount() { return changes_; }
    bool ChangedSince(std::uint64_t noted) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changedAt_ > noted)
                return true;
        return false;
    }

private:
    friend class SceneObject;
    friend class World;
    Transform() = default;
    void DetachFromParent();
    void Touch() { changedAt_ = ++changes_; }
    Vector3 WorkOutPosition() const;
    Quaternion WorkOutRotation() const;
    Vector3 WorkOutScale() const;
    // A cached value's stamp is one more than the count when it was worked out, so 0 stands for never.
    static std::uint64_t Stamp() { return changes_ + 1; }
    bool Fresh(std::uint64_t stamp) const { return stamp != 0 && !ChangedSince(stamp - 1); }

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    std::uint64_t changedAt_ = 0;
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable std::uint64_t positionAt_ = 0;
    mutable std::uint64_t rotationAt_ = 0;
    mutable std::uint64_t scaleAt_ = 0;
    static inline std::uint64_t changes_ = 0;
};

}  // namespace engine
