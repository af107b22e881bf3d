#include "game/combat/AttackRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Project_Karvold {

std::optional<int> AttackersThatFit(float attackerRadius, float range, float targetRadius) {
    const double touching = static_cast<double>(attackerRadius) + targetRadius;
    if (range - 2.0 * attackerRadius >= touching)
        return std::nullopt;
    if (range < touching)
        return 1;
    // An attacker stops as soon as it is within range, so attackers stand anywhere from touching the target to the
    // edge of their range; pressed in by those behind, they end nearer the target than halfway. They are counted on
    // the circle a quarter of the way out, a body's width apart, each taking the angle its chord of 2r spans: on the
    // halfway circle the crowd never filled the last place, and units kept being sent in for it.
    const double circle = touching + (range - touching) / 4;
    const double each = 2 * std::asin(std::min(1.0, attackerRadius / circle));
    return std::max(1, static_cast<int>(std::floor(2 * std::numbers::pi / each + 1e-9)));
}

}  // namespace Project_Karvold
