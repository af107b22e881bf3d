#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Shape.h"

namespace engine::physics {

struct RayHit {
    Vector3 point;
    Vector3 normal;  // unit length, pointing out of the body that was hit
    float distance = 0;
    BodyId body = BodyId::None;
    std::uint64_t userData = 0;
};

enum class ContactEventType { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// One pair that started or stopped touching. Both bodies are named, `first` below `second`, so the engine can
// deliver the event to both objects; the user data is copied in because a handler may remove either body.
struct ContactEvent {
    ContactEventType type = ContactEventType::TriggerEnter;
    BodyId first = BodyId::None;
    BodyId second = BodyId::None;
    std::uint64_t firstUserData = 0;
    std::uint64_t secondUserData = 0;

    friend bool operator==(const ContactEvent&, const ContactEvent&) = default;
};

// The bodies the engine's colliders stand for, the ray casts against them, and the pairs that start or stop
// touching. Nothing here simulates motion: the engine moves the bodies and calls Step() after each fixed update.
//
// Rules the engine relies on:
// - A ray hits the closest enabled body whose layer is in the mask. Triggers are hit unless `hitTriggers` is false.
//   A ray that starts inside a body does not hit that body; of two hits at the same distance the lower id wins.
// - A pair is watched only when at least one of its bodies is kinematic (a ground is always static) and at least
//   one is heard. A pair with a trigger in it gives trigger events; two solid bodies give collision events. Each pair
//   gives one enter when it starts touching and one exit when it stops; nothing while it stays.
// - Bodies touch when they overlap or are closer than kContactDistance, so a unit standing exactly on the ground
//   stays in touch with it while it walks instead of flickering in and out.
// - Removing or disabling a body forgets its pairs without any exit event. Enabling it again gives fresh enter
//   events for whatever it touches then.
// - Scale: a box stretches per axis; a sphere takes the largest axis; a capsule's radius takes the larger of X and
//   Z and its height takes Y; a ground stretches along X and Z. Negative scale mirrors the centre offset only.
// - The trigger flag and the motion are fixed when a body is added; to change them, remove it and add it again.
class CollisionWorld {
public:
    static constexpr float kContactDistance = 1e-3f;

    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(CollisionWorld&&) noexcept;
    CollisionWorld& operator=(CollisionWorld&&) noexcept;
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    // Fails with an argument error on a layer outside 0..31, a negative or non-finite size, or a kinematic ground.
    BodyId Add(const BodyDesc& desc);
    // False when the body is not (or no longer) in this world.
    bool Remove(BodyId body);

    // Called every fixed step for every moving body; does nothing when the pose did not change.
    void SetPose(BodyId body, const Pose& pose);
    void SetShape(BodyId body, const Shape& shape);
    void SetLayer(BodyId body, int layer);
    void SetEnabled(BodyId body, bool enabled);
    // A body nobody hears (BodyDesc::heard) makes no pairs with another such body. Once heard, it touches them at the
    // next step, and what it touches then is new: enter events.
    void SetHeard(BodyId body, bool heard);

    // Get and the setters fail with an argument error for an id this world does not hold.
    const BodyDesc& Get(BodyId body) const;
    bool Contains(BodyId body) const;
    std::size_t BodyCount() const;

    // The point of the body's shape nearest to `point`, where the body was last placed; the point itself when it lies
    // inside. Argument error for an id this world does not hold.
    Vector3 ClosestPoint(BodyId body, Vector3 point) const;

    std::optional<RayHit> CastRay(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                  Layers layerMask = Layers::Everything(), bool hitTriggers = true) const;

    // Finds the pairs touching now and returns what changed since the previous step, ordered by (first, second).
    // The list stays valid until the next Step, whatever handlers do to the bodies meanwhile.
    const std::vector<ContactEvent>& Step();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
