#pragma once

#include "core/events/HandlerList.h"
#include "core/events/TorvaneEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Curve.h"
#include "platform/engine/Math.h"

namespace Project_Karvold {

// Something shot along an arc to a point. The arc scales with the length of the shot: the curve gives the height
// above the straight line from launch to destination as a fraction of the launch distance, indexed by the fraction
// of the distance still to go (1 at launch, 0 at arrival). A flight moves once per frame and ends within
// ARRIVAL_DISTANCE of the destination, never past it, announcing its arrival once.
class Projectile : public engine::Component {
public:
    static constexpr float ARRIVAL_DISTANCE = 0.1f;

    // (sender: the projectile, null) once per flight, on arrival.
    TorvaneInt::EventSystem::HandlerList<engine::Object*, const TorvaneInt::EventSystem::EventArgs*> OnPosition;

    bool InFlight() const { return isActive; }
    engine::Vector3 Destination() const { return destination; }

    void OnFrame(const engine::Frame& frame) override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

protected:
    Projectile() { TakePart(engine::phases::kFrame); }

    float Speed() const { return _speed; }
    // Starts a flight from `from` to `to`.
    void SetPosition(engine::Vector3 from, engine::Vector3 to);

private:
    // The share of the launch distance gone or still to go; a shot of no length has arrived already.
    float FractionOfStart(float distance) const;

    float _speed = 2.0f;
    engine::Curve curve;
    engine::Vector3 destination{};
    engine::Vector3 startPos{};
    engine::Vector3 nextPos{};
    float startDistance = 0;
    float currentDistance = 0;
    float nextY = 0;
    float baseY = 0;
    bool isActive = false;
};

}  // namespace Project_Karvold
