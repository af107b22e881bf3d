#include "game/combat/FallbackTargets.h"

#include <algorithm>

#include "game/combat/AttackRing.h"
#include "game/combat/UnitShoot.h"
#include "game/units/Sibling.h"
#include "game/units/UnitAttack.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitMovement.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/navigation/NavAgent.h"

namespace Project_Karvold {

namespace {

// Shares of a ring add up to 1 when it is full; rounding must not turn the last place away.
constexpr float kFullRing = 1.0001f;

// A soldier stands in None until it first moves, so only these tell a unit out of the fight.
bool IsGone(UnitStates state) {
    return state == UnitStates::Disappear || state == UnitStates::Dead || state == UnitStates::Hide;
}

bool InPlay(const BattleObject* target) {
    if (!target || !target->sceneObject().IsActiveInTree())
        return false;
    if (const auto* state = target->GetComponent<UnitStateMachine>(); state && IsGone(state->Current()))
        return false;
    auto* health = target->GetComponent<UnitHealth>();
    return !health || static_cast<int>(health->Current()) > 0;
}

float RadiusOf(const BattleObject& object) {
    const auto* agent = object.GetComponent<engine::NavAgent>();
    return agent ? agent->params().radius : 0.0f;
}

float GroundDistance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

}  // namespace

// --- what the controller tells

void FallbackTargets::Walking(BattleObject& unit, BattleObject& groupTarget) {
    Followed& f = Follow(unit);
    // A unit sent on again right after it stopped has had no rest: its walk without progress goes on.
    const bool onItsWay =
        f.phase == Phase::Walking || (f.phase == Phase::StandingBy && lastStep - f.stoodBySince < REST_SECONDS);
    f.groupTarget = &groupTarget;
    f.own = false;
    Aim(f, groupTarget, onItsWay);
}

void FallbackTargets::Fighting(BattleObject& unit) {
    Followed& f = Follow(unit);
    BattleObject* target = f.attack->Target();
    if (target != f.target.Get()) {
        if (!f.groupTarget)
            f.groupTarget = target;
        f.own = target != f.groupTarget.Get();
        f.target = target;
        f.share = target ? ShareOf(f, *target) : 0;
    }
    f.phase = Phase::Fighting;
}

bool FallbackTargets::KeepOwnTarget(BattleObject& unit, BattleObject* newGroupTarget) {
    Followed* f = Find(unit);
    if (!f || !f->own || f->phase == Phase::StandingBy || !InPlay(f->target.Get()))
        return false;
    const UnitStates expected = f->phase == Phase::Walking ? UnitStates::Walk : UnitStates::Fight;
    if (f->state->Current() != expected)
        return false;
    f->attack->SetTarget(f->target.Get());
    f->groupTarget = newGroupTarget;
    f->own = f->target.Get() != newGroupTarget;
    return true;
}

void FallbackTargets::Clear() {
    followed.clear();
    index.clear();
    rooms.clear();
}

BattleObject* FallbackTargets::OwnTargetOf(const BattleObject& unit) const {
    const Followed* f = Find(unit);
    return f && f->own && f->phase != Phase::StandingBy ? f->target.Get() : nullptr;
}

bool FallbackTargets::StandsBy(const BattleObject& unit) const {
    const Followed* f = Find(unit);
    return f && f->phase == Phase::StandingBy && StillAsFollowed(*f);
}

// --- each fixed step

void FallbackTargets::Step(double now, Side& side) {
    lastStep = now;
    std::vector<engine::Ref<BattleObject>> rejoining;
    struct Waiting {
        float distance;
        std::size_t at;
    };
    std::vector<Waiting> waiting;
    for (std::size_t i = 0; i < followed.size();) {
        const Followed& f = followed[i];
        if (!StillAsFollowed(f)) {
            Drop(i);
            continue;
        }
        if (f.own && f.phase != Phase::StandingBy && !InPlay(f.target.Get()))
            rejoining.push_back(f.unit);
        ++i;
    }
    TallyRooms();
    // By index: falling back sends and idles units, but adds and drops none.
    for (std::size_t i = 0; i < followed.size(); ++i) {
        Followed& f = followed[i];
        if (f.phase == Phase::Walking && !(f.own && !InPlay(f.target.Get()))) {
            Record(f, now);
            if (Surrounded(f))
                FallBack(f, now, true, side);
            else if (HeldUp(f, now))
                FallBack(f, now, false, side);
        } else if (f.phase == Phase::StandingBy) {
            if (now - f.stoodBySince >= STAND_BY_SECONDS)
                rejoining.push_back(f.unit);
            else if (f.waitsForRoom && f.target && HasRoom(*f.target, f.share))
                waiting.push_back({Distance(f), i});
        }
    }
    // Room that freed goes to those standing nearest first, as many as it takes.
    std::sort(waiting.begin(), waiting.end(), [](const Waiting& a, const Waiting& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.at < b.at;
    });
    for (const Waiting& w : waiting) {
        const Followed& f = followed[w.at];
        if (!HasRoom(*f.target, f.share))
            continue;
        rooms[f.target.Get()].claimed += f.share;
        rejoining.push_back(f.unit);
    }
    // The controller sends a rejoining unit as its group's. One that stood by starts a new walk, and is followed no
    // more should the controller leave it where it is.
    for (const auto& ref : rejoining) {
        BattleObject* unit = ref.Get();
        if (!unit)
            continue;
        if (const auto found = index.find(unit);
            found != index.end() && followed[found->second].phase == Phase::StandingBy)
            Drop(found->second);
        side.RejoinGroup(*unit);
    }
}

bool FallbackTargets::StillAsFollowed(const Followed& f) const {
    const BattleObject* unit = f.unit.Get();
    const UnitStateMachine* state = f.state.Get();
    const UnitAttack* attack = f.attack.Get();
    if (!unit || !state || !attack || !f.movement || !unit->sceneObject().IsActiveInTree())
        return false;
    if (attack->Target() != f.target.Get())
        return false;
    switch (f.phase) {
        case Phase::Walking:
            return state->Current() == UnitStates::Walk && f.target;
        case Phase::Fighting:
            return state->Current() == UnitStates::Fight && f.target;
        case Phase::StandingBy:
            return state->Current() == UnitStates::Idle;
    }
    return false;
}

void FallbackTargets::TallyRooms() {
    rooms.clear();
    for (const Followed& f : followed) {
        if (f.share <= 0)
            continue;
        if (f.phase == Phase::Fighting) {
            Room& room = rooms[f.target.Get()];
            room.fought += f.share;
            room.claimed += f.share;
        } else if (f.phase == Phase::Walking && f.own) {
            rooms[f.target.Get()].claimed += f.share;
        }
    }
}

bool FallbackTargets::HasRoom(const BattleObject& target, float share) const {
    if (share <= 0)
        return true;
    const auto found = rooms.find(&target);
    return found == rooms.end() || found->second.claimed + share <= kFullRing;
}

bool FallbackTargets::Surrounded(const Followed& f) const {
    if (f.share <= 0)
        return false;
    // Most rings have room: the distance, two walks up the transforms, is asked only of a full one.
    const auto found = rooms.find(f.target.Get());
    return found != rooms.end() && found->second.fought + f.share > kFullRing &&
           Distance(f) <= f.range + SURROUNDED_APPROACH;
}

void FallbackTargets::Record(Followed& f, double now) {
    if (f.trailSize > 0 && now < f.trail[(f.trailStart + f.trailSize - 1) % f.trail.size()].at + TRAIL_SPACING)
        return;
    const Trace here{now, f.unit->transform().position()};
    if (f.trailSize < f.trail.size()) {
        f.trail[(f.trailStart + f.trailSize++) % f.trail.size()] = here;
    } else {
        f.trail[f.trailStart] = here;
        f.trailStart = (f.trailStart + 1) % f.trail.size();
    }
}

bool FallbackTargets::NoProgressOver(const Followed& f, double seconds, double now) const {
    // From the latest place it stood at least that long ago; a walk not that long yet is not judged.
    const Trace* then = nullptr;
    for (std::size_t i = 0; i < f.trailSize; ++i) {
        const Trace& t = f.trail[(f.trailStart + i) % f.trail.size()];
        if (t.at > now - seconds + 1e-6)
            break;
        then = &t;
    }
    if (!then)
        return false;
    const engine::Vector3 at = f.unit->transform().position();
    // Only the unit's own steps count: a target coming nearer is no progress of a unit pressed where it stands.
    const engine::Vector3 aim = f.target->transform().position();
    const float closer = engine::Vector3::Distance(then->position, aim) - engine::Vector3::Distance(at, aim);
    return closer < PROGRESS_CLOSER && GroundDistance(at, then->position) < PROGRESS_WALKED;
}

bool FallbackTargets::HeldUp(const Followed& f, double now) const {
    return NoProgressOver(f, f.own ? HELD_UP_ON_OWN_SECONDS : HELD_UP_SECONDS, now);
}

void FallbackTargets::FallBack(Followed& f, double now, bool surrounded, Side& side) {
    // A unit on its own target already, or held up as long as it would be given on one, would only go round from one
    // target to the next: it waits instead.
    const bool mayTurn = !f.own && !NoProgressOver(f, HELD_UP_ON_OWN_SECONDS, now);
    BattleObject* chosen = mayTurn ? ChooseOwnTarget(f, side) : nullptr;
    if (!chosen && !f.target->GetComponent<UnitStateMachine>()) {
        // Held up on its way to a castle part with no opponent to take on: it keeps walking there (standing by
        // would only send it back along the same way), judged afresh from here.
        f.trailSize = 0;
        return;
    }
    if (!chosen) {
        StandBy(f, now, surrounded && !f.own);
        return;
    }
    f.attack->SetTarget(chosen);
    f.movement->SetDestination(chosen);
    f.state->Set(UnitStates::Walk);
    f.own = true;
    Aim(f, *chosen, true);
    rooms[chosen].claimed += f.share;
}

BattleObject* FallbackTargets::ChooseOwnTarget(const Followed& f, Side& side) {
    opponents.clear();
    side.OpponentsOf(*f.unit, NEARBY, opponents);
    const engine::Vector3 from = f.unit->transform().position();
    const BattleObject* groupTarget = f.groupTarget.Get();
    const engine::Vector3 toward = groupTarget ? groupTarget->transform().position() : from;
    struct Ranked {
        float rank;
        float distance;
        std::size_t order;
    };
    std::vector<Ranked> ranked;
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        const BattleObject* candidate = opponents[i].object;
        if (!candidate || candidate == f.target.Get())
            continue;
        const engine::Vector3 at = candidate->transform().position();
        const float distance = engine::Vector3::Distance(from, at);
        if (distance > NEARBY)
            continue;
        ranked.push_back({distance + engine::Vector3::Distance(toward, at) + opponents[i].rankAdded, distance, i});
    }
    // An opponent within the unit's range already is fought at once, however it ranks.
    const float range = f.range;
    std::sort(ranked.begin(), ranked.end(), [range](const Ranked& a, const Ranked& b) {
        const bool aAtHand = a.distance <= range;
        const bool bAtHand = b.distance <= range;
        if (aAtHand != bAtHand)
            return aAtHand;
        return a.rank != b.rank ? a.rank < b.rank : a.order < b.order;
    });
    int tests = 0;
    for (const Ranked& r : ranked) {
        BattleObject* candidate = opponents[r.order].object;
        if (!HasRoom(*candidate, ShareOf(f, *candidate)))
            continue;
        // A shooter needs no path to an opponent it can already hit.
        if (f.shooter && r.distance <= f.range)
            return candidate;
        if (tests++ == REACH_TESTS)
            break;
        if (f.movement->WithinReach(candidate))
            return candidate;
    }
    return nullptr;
}

void FallbackTargets::StandBy(Followed& f, double now, bool waitsForRoom) {
    BattleObject* aim = InPlay(f.groupTarget.Get()) ? f.groupTarget.Get() : nullptr;
    f.attack->SetTarget(aim);
    // Standing, it still follows where the group's target goes, and fights it should it come within reach.
    if (aim)
        f.movement->SetDestination(aim);
    f.state->Set(UnitStates::Idle);
    f.target = aim;
    f.own = false;
    f.share = aim ? ShareOf(f, *aim) : 0;
    f.phase = Phase::StandingBy;
    f.stoodBySince = now;
    f.waitsForRoom = waitsForRoom && aim;
}

// --- the units followed

FallbackTargets::Followed* FallbackTargets::Find(const BattleObject& unit) {
    const auto found = index.find(&unit);
    return found != index.end() && followed[found->second].unit.Get() == &unit ? &followed[found->second] : nullptr;
}

const FallbackTargets::Followed* FallbackTargets::Find(const BattleObject& unit) const {
    const auto found = index.find(&unit);
    return found != index.end() && followed[found->second].unit.Get() == &unit ? &followed[found->second] : nullptr;
}

FallbackTargets::Followed& FallbackTargets::Follow(BattleObject& unit) {
    if (Followed* known = Find(unit))
        return *known;
    Followed f;
    f.key = &unit;
    f.unit = &unit;
    f.state = &RequireSibling<UnitStateMachine>(unit, "UnitStateMachine");
    UnitAttack& attack = RequireSibling<UnitAttack>(unit, "UnitAttack");
    f.attack = &attack;
    f.movement = &RequireSibling<UnitMovement>(unit, "UnitMovement");
    f.radius = RadiusOf(unit);
    f.range = attack.Range();
    f.shooter = dynamic_cast<UnitShoot*>(&attack) != nullptr;
    // A new unit at the address of one destroyed takes its place.
    if (const auto stale = index.find(&unit); stale != index.end()) {
        followed[stale->second] = std::move(f);
        return followed[stale->second];
    }
    index.emplace(&unit, followed.size());
    followed.push_back(std::move(f));
    return followed.back();
}

void FallbackTargets::Aim(Followed& f, BattleObject& target, bool onItsWay) {
    f.target = &target;
    f.phase = Phase::Walking;
    f.share = ShareOf(f, target);
    f.waitsForRoom = false;
    if (!onItsWay)
        f.trailSize = 0;
}

float FallbackTargets::Distance(const Followed& f) {
    return engine::Vector3::Distance(f.unit->transform().position(), f.target->transform().position());
}

float FallbackTargets::ShareOf(const Followed& f, const BattleObject& target) const {
    // A castle part has no ring to fill: units are spent on it one by one.
    if (!target.GetComponent<UnitStateMachine>())
        return 0;
    const std::optional<int> fit = AttackersThatFit(f.radius, f.range, RadiusOf(target));
    return fit ? 1.0f / static_cast<float>(*fit) : 0.0f;
}

void FallbackTargets::Drop(std::size_t at) {
    index.erase(followed[at].key);
    if (at + 1 != followed.size()) {
        followed[at] = std::move(followed.back());
        index[followed[at].key] = at;
    }
    followed.pop_back();
}

}  // namespace Project_Karvold
