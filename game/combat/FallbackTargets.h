#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "game/data/BattleObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Project_Karvold {

class UnitAttack;
class UnitMovement;
class UnitStateMachine;

// A group fights one target, but only so many bodies fit within a sword's reach of a unit (AttackersThatFit), and the
// other side's bodies may stand in the way. This keeps the units of one side from pressing on behind the others for
// good: a unit walking at a unit that it finds surrounded as it comes near, or that is held up, takes an opponent of
// its own, one it can reach and that has room: one within its range already if there is one, else the one nearest it
// and its group's target together. With none, or held up on its own target too, it stands by where it is, not walking,
// until its group retargets, room frees round its group's target (the unit standing nearest goes first) or
// STAND_BY_SECONDS have passed, and then it rejoins its group. A unit keeps its own target through its group's
// retargeting until that target falls, and then rejoins its group.
//
// The side's controller tells it of every unit it sends at a unit and of every unit that arrives to fight, and steps
// it every fixed step. The attackers round each target are counted once a step from the units it follows; nothing
// here looks at pairs of units. The same calls give the same choices.
class FallbackTargets {
public:
    // Within this much beyond its range a unit sees that the ring round its target is full.
    static constexpr float SURROUNDED_APPROACH = 2.0f;
    // A unit whose last HELD_UP_SECONDS of walking made no progress is held up. Progress is getting PROGRESS_CLOSER
    // closer to the target by its own steps, or getting PROGRESS_WALKED away across the ground, as on a way round a
    // wall. Where it stood is noted every TRAIL_SPACING.
    static constexpr double HELD_UP_SECONDS = 1.0;
    static constexpr double TRAIL_SPACING = 0.25;
    // On its own target, taken when it was held up, a unit is judged over this long before it stands by: however
    // often it turns, it never walks on the spot for long.
    static constexpr double HELD_UP_ON_OWN_SECONDS = 1.5;
    static constexpr float PROGRESS_CLOSER = 0.3f;
    static constexpr float PROGRESS_WALKED = 1.5f;
    static constexpr double STAND_BY_SECONDS = 2.0;
    // Standing by for less than this is no rest from walking without progress.
    static constexpr double REST_SECONDS = 0.1;
    // Own targets are opponents this near the unit, among which at most REACH_TESTS are tried for a path.
    static constexpr float NEARBY = 10.0f;
    static constexpr int REACH_TESTS = 4;

    struct Opponent {
        BattleObject* object = nullptr;
        float rankAdded = 0;  // added to its distances when opponents are ranked
    };

    // What the side's controller knows of its groups.
    class Side {
    public:
        // The opponents in play the unit may take on its own, in the order that settles equal ranks: at least those
        // within `within` of it, and any farther off may come too.
        virtual void OpponentsOf(BattleObject& unit, float within, std::vector<Opponent>& opponents) = 0;
        // Sends the unit at its group's target again as the group sends its units, or idles it as the group is idle.
        virtual void RejoinGroup(BattleObject& unit) = 0;

    protected:
        ~Side() = default;
    };

    // The unit was sent at its group's target, a unit.
    void Walking(BattleObject& unit, BattleObject& groupTarget);
    // The unit arrived and fights its attack's target.
    void Fighting(BattleObject& unit);
    // As a group sends its units at a new target: true, with the unit's attack turned back to it, when the unit keeps
    // a target of its own that is still in play.
    bool KeepOwnTarget(BattleObject& unit, BattleObject* newGroupTarget);
    void Step(double now, Side& side);
    // Forgets every unit.
    void Clear();

    // The target the unit walks at or fights on its own, or null.
    BattleObject* OwnTargetOf(const BattleObject& unit) const;
    bool StandsBy(const BattleObject& unit) const;

private:
    enum class Phase { Walking, Fighting, StandingBy };
    struct Trace {
        double at = 0;
        engine::Vector3 position;
    };
    struct Followed {
        const BattleObject* key =
            nullptr;  // the address it is indexed by, which a destroyed unit's Ref no longer tells
        engine::Ref<BattleObject> unit;
        engine::Ref<UnitStateMachine> state;
        engine::Ref<UnitAttack> attack;
        engine::Ref<UnitMovement> movement;
        float radius = 0;
        float range = 0;
        bool shooter = false;
        engine::Ref<BattleObject> target;  // walked at or fought
        engine::Ref<BattleObject> groupTarget;
        bool own = false;
        Phase phase = Phase::Walking;
        float share = 0;  // of the ring round the target, 0 where there is always a place
        // Where it stood every TRAIL_SPACING of its walk, the oldest first, kept while it turns to other targets.
        std::array<Trace, 8> trail;
        std::size_t trailStart = 0;
        std::size_t trailSize = 0;
        double stoodBySince = 0;
        bool waitsForRoom = false;  // stood by because its group's target was surrounded
    };
    // The shares of the ring round one target: taken by its fighters, and claimed by them and by the units walking at
    // it on their own.
    struct Room {
        float fought = 0;
        float claimed = 0;
    };

    Followed* Find(const BattleObject& unit);
    const Followed* Find(const BattleObject& unit) const;
    Followed& Follow(BattleObject& unit);
    void Drop(std::size_t at);
    // Follows the unit walking at the target from now on; a unit on its way keeps its time without progress.
    void Aim(Followed& followed, BattleObject& target, bool onItsWay);
    float ShareOf(const Followed& followed, const BattleObject& target) const;
    // From the unit to its target.
    static float Distance(const Followed& followed);
    // False when the unit is gone or no longer does what it was followed for.
    bool StillAsFollowed(const Followed& followed) const;
    void TallyRooms();
    bool HasRoom(const BattleObject& target, float share) const;
    // Near enough its target to see that the ring round it is full.
    bool Surrounded(const Followed& followed) const;
    void Record(Followed& followed, double now);
    // Over the last `seconds` of its walk the unit got neither PROGRESS_CLOSER nearer its target nor PROGRESS_WALKED
    // away from where it stood.
    bool NoProgressOver(const Followed& followed, double seconds, double now) const;
    bool HeldUp(const Followed& followed, double now) const;
    void FallBack(Followed& followed, double now, bool surrounded, Side& side);
    BattleObject* ChooseOwnTarget(const Followed& followed, Side& side);
    void StandBy(Followed& followed, double now, bool waitsForRoom);

    // In the order the units were first followed, a unit dropped swapping the last into its place.
    std::vector<Followed> followed;
    std::unordered_map<const BattleObject*, std::size_t> index;
    // Looked up by target only, never walked: their order does not count.
    std::unordered_map<const BattleObject*, Room> rooms;
    std::vector<Opponent> opponents;
    double lastStep = 0;
};

}  // namespace Project_Karvold
