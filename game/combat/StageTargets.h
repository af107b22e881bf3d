#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/data/BattleObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/navigation/NeighbourGrid.h"

namespace Project_Karvold {

class CastleDurability;
class Enemy;
class UnitHealth;
class UnitStateMachine;

// The castle parts and soldiers of a stage that the player's units may target, in the stage's order, with a grid of
// where they stood so that a unit's look at them goes out from where it stands instead of over all of them: in a big
// battle every unit looks now and then, and there are as many of them as there are soldiers.
//
// The grid is taken again at the first look after Moved(), and the fallen are dropped at every few takes. Its owner
// calls that every fixed step, and no one walks DRIFT in a step or two, so a look widened by DRIFT sees everything it
// would see by walking all of them. Debug builds check that at every look.
class StageTargets {
public:
    // How far an object may have got from where the grid last saw it.
    static constexpr float DRIFT = 2.0f;

    // The siblings that target choice reads, found once when an object is added.
    struct Parts {
        engine::Ref<UnitHealth> health;
        engine::Ref<CastleDurability> castle;
        engine::Ref<Enemy> enemy;
        engine::Ref<UnitStateMachine> stateMachine;
    };

    void Add(BattleObject& object);
    void Clear();
    // Drops for good, keeping the order, those no longer in play.
    void Prune();
    // They may have moved since the grid was taken.
    void Moved() { gridStale = true; }

    std::size_t size() const { return objects.size(); }
    BattleObject* At(std::size_t i) const { return objects[i].Get(); }
    const Parts& PartsAt(std::size_t i) const { return parts[i]; }
    // Active, alive and, for a castle part, not broken.
    bool InPlay(std::size_t i) const;
    const std::vector<engine::Ref<BattleObject>>& Objects() const { return objects; }

    // The numbers of those in play within `range` of `from`, ascending; a few farther off may be among them.
    void Near(engine::Vector3 from, float range, std::vector<std::size_t>& found);

    // Of those in play that `rankOf` ranks, given their distance from `from` (a rank no less than that distance, or
    // none to leave one out), the first that `takes` takes, trying them by rank, then distance, then number as a walk
    // over all of them would; none when it takes none.
    using RankOf = std::function<std::optional<float>(std::size_t, float distance)>;
    using Takes = std::function<bool(std::size_t, float distance)>;
    std::optional<std::size_t> FirstTaken(engine::Vector3 from, const RankOf& rankOf, const Takes& takes);

private:
    void TakeGrid();
    // Every object within `range` of `from` is seen once the grid's square of that reach holds all of them.
    bool CoversAll(engine::Vector3 from, float range) const;
    void CheckDrift() const;

    std::vector<engine::Ref<BattleObject>> objects;
    std::vector<Parts> parts;
    engine::nav::NeighbourGrid grid;
    std::vector<engine::Vector3> seenAt;  // where the grid saw each
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    bool gridStale = true;
    int takesSincePrune = 0;
    // Marks of the look that met each object last, so a widening look takes each once.
    std::vector<std::uint32_t> metBy;
    std::uint32_t looks = 0;
};

}  // namespace Project_Karvold
