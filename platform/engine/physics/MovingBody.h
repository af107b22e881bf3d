#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace engine {

// Marks its object as moving: every collider on it or under it (down to the next MovingBody) is a moving body of the
// collision world, and the object's components hear those colliders' trigger and collision events too. Nothing is
// simulated: the game moves the object's transform and the colliders follow it at each fixed step. Only pairs with
// at least one moving collider raise trigger and collision events. Added to an object, it takes effect at once for
// the colliders already in the world under it; destroyed, at the next fixed step.
class MovingBody final : public Component {
public:
    MovingBody();
    ~MovingBody() override;

    // Kept for content; every MovingBody is moved by its transform alone, whatever the flag says.
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic) { _isKinematic = isKinematic; }

    void OnActivate() override;

    static void Register(engine::TypeRegistry& types);

    // Grows whenever a MovingBody is made or destroyed, so that colliders know to look for theirs again.
    static std::uint64_t ChangeCount();

private:
    bool _isKinematic = true;
};

}  // namespace engine
