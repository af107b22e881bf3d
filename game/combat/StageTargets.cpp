#include "game/combat/StageTargets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/enemies/CastleDurability.h"
#include "game/enemies/Enemy.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Assert.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace Project_Karvold {

namespace {

// About a unit's reach for the near ones it looks for; a look for the first taken starts at twice that.
constexpr float kCell = 4.0f;
constexpr float kFirstReach = 2 * kCell;
constexpr int kTakesPerPrune = 16;
constexpr float kBoundMargin = 0.01f;

}  // namespace

void StageTargets::Add(BattleObject& object) {
    objects.emplace_back(&object);
    parts.push_back({.health = object.GetComponent<UnitHealth>(),
                     .castle = object.GetComponent<CastleDurability>(),
                     .enemy = object.GetComponent<Enemy>(),
                     .stateMachine = object.GetComponent<UnitStateMachine>()});
    gridStale = true;
}

void StageTargets::Clear() {
    objects.clear();
    parts.clear();
    seenAt.clear();
    metBy.clear();
    gridStale = true;
    takesSincePrune = 0;
}

bool StageTargets::InPlay(std::size_t i) const {
    const BattleObject* object = objects[i].Get();
    if (!object || !object->sceneObject().IsActiveInTree())
        return false;
    if (UnitHealth* health = parts[i].health.Get(); health && static_cast<int>(health->Current()) <= 0)
        return false;
    if (CastleDurability* part = parts[i].castle.Get(); part && static_cast<int>(part->Durability()) <= 0)
        return false;
    return true;
}

void StageTargets::Prune() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!InPlay(i))
            continue;
        if (kept != i) {
            objects[kept] = std::move(objects[i]);
            parts[kept] = std::move(parts[i]);
        }
        ++kept;
    }
    if (kept == objects.size())
        return;
    objects.resize(kept);
    parts.resize(kept);
    gridStale = true;
}

void StageTargets::TakeGrid() {
    if (!gridStale)
        return;
    // Every look asks whether those it meets are in play, so the fallen are only a little in its way; dropping them
    // asks that of every object, far from the cache in a big battle, so it is done every few takes only.
    if (++takesSincePrune >= kTakesPerPrune) {
        takesSincePrune = 0;
        Prune();
    }
    gridStale = false;
    seenAt.resize(objects.size());
    minX = minZ = INFINITY;
    maxX = maxZ = -INFINITY;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // One gone for good has no place; the grid leaves it out.
        const BattleObject* object = objects[i].Get();
        seenAt[i] = object ? object->transform().position() : engine::Vector3{NAN, 0, NAN};
        if (!object)
            continue;
        minX = std::min(minX, seenAt[i].x);
        maxX = std::max(maxX, seenAt[i].x);
        minZ = std::min(minZ, seenAt[i].z);
        maxZ = std::max(maxZ, seenAt[i].z);
    }
    grid.Build(seenAt, kCell, std::numeric_limits<float>::lowest());
    metBy.assign(objects.size(), 0);
    looks = 0;
}

bool StageTargets::CoversAll(engine::Vector3 from, float range) const {
    return minX > maxX ||
           (from.x - range <= minX && from.x + range >= maxX && from.z - range <= minZ && from.z + range >= maxZ);
}

void StageTargets::CheckDrift() const {
#if KARVOLD_ASSERTS_ON
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!InPlay(i))
            continue;
        const engine::Vector3 now = objects[i]->transform().position();
        KARVOLD_ASSERT(std::hypot(now.x - seenAt[i].x, now.z - seenAt[i].z) <= DRIFT,
                       "a stage object moves less than DRIFT between two takes of the grid");
    }
#endif
}

void StageTargets::Near(engine::Vector3 from, float range, std::vector<std::size_t>& found) {
    TakeGrid();
    CheckDrift();
    found.clear();
    const float reach = range + DRIFT;
    grid.ForEachNear(from, reach, [&](int j) {
        const auto i = static_cast<std::size_t>(j);
        // Where the grid saw it is at hand; whether it is still in play is a walk through its object.
        const float dx = seenAt[i].x - from.x, dz = seenAt[i].z - from.z;
        if (dx * dx + dz * dz <= reach * reach && InPlay(i))
            found.push_back(i);
    });
    std::sort(found.begin(), found.end());
}

std::optional<std::size_t> StageTargets::FirstTaken(engine::Vector3 from, const RankOf& rankOf, const Takes& takes) {
    TakeGrid();
    CheckDrift();
    // An object met is weighed (in play? its rank?) only once the bound below its rank that where the grid saw it
    // gives comes up: most of those met lie beyond the one taken and are never walked to. Unweighed goes first at an
    // equal key, so that a weighed one is tried only when nothing left can rank below it.
    struct Entry {
        float key;  // the rank once weighed, else a bound below it
        float distance;
        std::size_t index;
        bool weighed;
        bool operator>(const Entry& other) const {
            if (key != other.key)
                return key > other.key;
            if (weighed != other.weighed)
                return weighed;
            if (distance != other.distance)
                return distance > other.distance;
            return index > other.index;
        }
    };
    const auto push = [](std::vector<Entry>& heap, Entry entry) {
        heap.push_back(entry);
        std::push_heap(heap.begin(), heap.end(), std::greater<>());
    };
    if (++looks == 0) {
        std::fill(metBy.begin(), metBy.end(), 0);
        looks = 1;
    }
    const std::uint32_t look = looks;
    std::vector<Entry> heap;
    for (float reach = kFirstReach;; reach *= 2) {
        const bool all = CoversAll(from, reach);
        grid.ForEachNear(from, reach, [&](int j) {
            const auto i = static_cast<std::size_t>(j);
            if (metBy[i] == look)
                return;
            metBy[i] = look;
            // A rank is never below the distance, nor that below the ground distance from where the grid saw it
            // less DRIFT; the margin keeps rounding from lifting the bound over the rank.
            const float seen = std::hypot(seenAt[i].x - from.x, seenAt[i].z - from.z);
            push(heap, {std::max(0.0f, seen - DRIFT - kBoundMargin), 0, i, false});
        });
        // All within this of `from` have been met, and a rank is never below its distance: those still out rank
        // above it.
        const float settled = all ? INFINITY : reach - DRIFT;
        while (!heap.empty() && heap.front().key <= settled) {
            std::pop_heap(heap.begin(), heap.end(), std::greater<>());
            const Entry e = heap.back();
            heap.pop_back();
            if (e.weighed) {
                if (takes(e.index, e.distance))
                    return e.index;
                continue;
            }
            if (!InPlay(e.index))
                continue;
            const float distance = engine::Vector3::Distance(from, objects[e.index]->transform().position());
            if (const std::optional<float> rank = rankOf(e.index, distance))
                push(heap, {*rank, distance, e.index, true});
        }
        if (all)
            return std::nullopt;
    }
}

}  // namespace Project_Karvold
