/*
 * Flies a projectile along an arc, one step per frame. Starting a flight stores the launch point
 * and distance; each frame steps from the current position toward the destination, then swaps the
 * height for the straight line's plus the curve's lift. Arrival or deactivation ends the flight,
 * and frames outside one do nothing.
 */
#include "game/combat/Projectile.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

namespace {

engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float maxStep) {
    const engine::Vector3 way = to - from;
    const float length = way.Magnitude();
    if (length <= maxStep || length == 0)
        return to;
    return from + way * (maxStep / length);
}

}  // namespace

void Projectile::SetPosition(engine::Vector3 from, engine::Vector3 to) {
    engine::Transform& t = transform();
    t.SetPosition(from);
    destination = to;
    t.LookAt(destination);
    startDistance = currentDistance = engine::Vector3::Distance(t.position(), destination);
    startPos = t.position();
    nextPos = engine::Vector3::Zero();
    nextY = 0;
    baseY = startPos.y;
    isActive = true;
}

float Projectile::FractionOfStart(float distance) const {
    return startDistance > 0 ? distance / startDistance : 0;
}

void Projectile::OnFrame(const engine::Frame& frame) {
    if (!isActive)
        return;
    engine::Transform& t = transform();
    const engine::Vector3 moved = MoveTowards(t.position(), destination, _speed * frame.stepSeconds);
    nextPos = moved;
    currentDistance = engine::Vector3::Distance(moved, destination);
    const float travelled = engine::Vector3::Distance(startPos, moved);
    const float gone = startDistance > 0 ? engine::math::Clamp01(travelled / startDistance) : 1;
    baseY = engine::math::Lerp(startPos.y, destination.y, gone);
    // With a launch distance of 10 and 4 left, the curve is read at 0.4; a value of 0.25 there
    // lifts the projectile 2.5 above baseY.
    nextY = curve.Evaluate(FractionOfStart(currentDistance)) * startDistance;
    nextPos.y = nextY + baseY;
    // Turned before it moves: afterwards nextPos would be its own position and give no direction.
    t.LookAt(nextPos);
    t.SetPosition(nextPos);
    if (currentDistance <= ARRIVAL_DISTANCE) {
        // Cleared before the handlers run, so a flight started from one of them stays active.
        isActive = false;
        OnPosition.Invoke(this, nullptr);
    }
}

// A projectile taken back mid-flight must not resume that flight when it is handed out again.
void Projectile::OnDeactivate() {
    isActive = false;
}

void Projectile::Register(engine::TypeRegistry& types) {
    types.Register<Projectile>("Projectile").Field("_speed", &Projectile::_speed).Field("curve", &Projectile::curve);
}

}  // namespace Project_Karvold
