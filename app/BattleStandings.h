#pragma once

#include <array>
#include <string>

namespace engine {
class World;
}

namespace Project_Karvold {
class Battle;
class Reinforcements;
}  // namespace Project_Karvold

namespace karvold_app {

// How a battle stands at one moment, in what a watcher outside the game can count. Two moments that compare equal
// show a battle in which nobody was hit, spawned, sent, killed or given back in between.
struct BattleCounts {
    float progress = 0;
    int reinforcements = 0;
    std::array<int, 7> playerUnitsByState{};  // the living ones, at the index of their UnitStates
    int soldiersAlive = 0;
    int castleDurability = 0;  // summed over the parts still standing

    bool operator==(const BattleCounts&) const = default;
};

BattleCounts CountBattle(const Project_Karvold::Battle& battle, const Project_Karvold::Reinforcements& reinforcements,
                         const engine::World& world);

// Where a battle stands, in one line for a maintainer: its progress and reinforcements, the player's living units by
// state and what each of their groups is after, which of the soldiers and castle parts still standing the first of
// those units has a path to, and on what part each soldier stands.
std::string DescribeBattle(const Project_Karvold::Battle& battle, const Project_Karvold::Reinforcements& reinforcements,
                           engine::World& world);

}  // namespace karvold_app
