#pragma once

#include <optional>

namespace Project_Karvold {

// How many attackers of this radius can stand within the range of a target of that radius at once, bodies kept
// apart: as many as fit side by side on a circle round the target, a quarter of the way from touching it to the range.
// No limit (nullopt) for a range that leaves room for a second ring of bodies behind the first, as an archer's does:
// such an attacker always finds a place. A range too short to stand in without touching the target still lets one
// attacker press in.
std::optional<int> AttackersThatFit(float attackerRadius, float range, float targetRadius);

}  // namespace Project_Karvold
