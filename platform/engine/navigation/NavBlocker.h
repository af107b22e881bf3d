#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/navigation/NavGeometry.h"
#include "platform/engine/navigation/NavIds.h"

namespace engine {

class NavigationSystem;

// A box carved out of the navigation mesh, placed by its object's position, yaw and scale. It is carved exactly
// while it is enabled and its object is active, so a castle part that is destroyed or deactivated opens the way at
// once, for the next path query. A carved obstacle whose object moves more than moveThreshold, or turns more than
// turnThreshold degrees, is carved again where it is now, at the next fixed step.
class NavBlocker : public Component {
public:
    static constexpr float kMoveThreshold = 0.1f;  // metres
    static constexpr float kTurnThreshold = 2.0f;  // degrees

    NavBlocker() = default;
    ~NavBlocker() override;

    // Full size along the object's axes, before its scale. ArgumentError when not finite or negative.
    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);
    // Offset from the object's origin, in its space. ArgumentError when not finite.
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);

    bool isCarving() const { return system_ != nullptr; }
    // The box in world space, as it would be carved now.
    NavBox WorldBox() const;

    void OnActivate() final;
    void OnDeactivate() final;

    static void Register(engine::TypeRegistry& types);

private:
    friend class NavigationSystem;

    void Carve();
    void Uncarve();
    // Carves the box again when the object moved or turned past the thresholds, or its size or centre changed.
    void Follow(bool always = false);

    Vector3 _size{1, 1, 1};
    Vector3 _center;

    // Kept while carved.
    NavigationSystem* system_ = nullptr;
    ObstacleId id_;
    std::size_t slot_ = 0;
    NavBox carved_;
};

}  // namespace engine
