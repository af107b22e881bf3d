#include "app/Autoplayer.h"

#include <algorithm>

#include "app/Dice.h"

namespace karvold_app {

namespace {

// How far in front of a target a swipe lands, and how far outside a red area: near enough that the units' nearest
// target is the one picked, far enough that the soldiers there do not meet them before they are sent.
constexpr double NEAR_TARGET = 3.5;
constexpr double FAR_FROM_TARGET = 7.0;
constexpr double ACROSS_TARGET = 2.0;
constexpr float OUTSIDE_RED_AREA = 0.6f;
constexpr double MIN_SWIPE_WIDTH = 1.0;
constexpr double MAX_SWIPE_WIDTH = 4.0;
// Seconds a player waits after a swipe before the next one, while the last one walks and fights.
constexpr double MIN_PAUSE = 5.0;
constexpr double MAX_PAUSE = 12.0;
constexpr double MIN_LATE_PAUSE = 6.0;
constexpr double MAX_LATE_PAUSE = 14.0;
// Reinforcements go in this many swipes at first; what the castle gives back goes in small ones later.
constexpr std::size_t MIN_WAVES = 2;
constexpr std::size_t MAX_WAVES = 4;
constexpr std::size_t MIN_LATE_UNITS = 10;
constexpr std::size_t MAX_LATE_UNITS = 30;
constexpr double TAP = 0.1;
// A frame may end just after the last unit's fixed step; the finger stays that much longer.
constexpr double HOLD_SLACK = 0.05;

// Moves a point towards the player until it lies outside every red area.
engine::Vector3 OutsideRedAreas(engine::Vector3 point, const std::vector<GroundRect>& restricted) {
    for (std::size_t pass = 0; pass <= restricted.size(); ++pass) {
        bool moved = false;
        for (const GroundRect& area : restricted)
            if (area.Contains(point.x, point.z)) {
                point.z = area.minZ - OUTSIDE_RED_AREA;
                moved = true;
            }
        if (!moved)
            break;
    }
    return point;
}

engine::Vector2 OnField(engine::Vector2 pixel, const PlayScreen& screen) {
    return {std::clamp(pixel.x, screen.fieldMin.x, screen.fieldMax.x),
            std::clamp(pixel.y, screen.fieldMin.y, screen.fieldMax.y)};
}

engine::InputScriptEvent Swipe(Dice& dice, const StageSight& sight, const PlayScreen& screen, double at,
                               std::size_t units) {
    engine::Vector3 aim{0, 0, 0};
    if (!sight.targets.empty())
        aim = sight.targets[dice.Below(sight.targets.size())].position;
    aim.y = 0;
    aim.x += static_cast<float>(dice.Range(-ACROSS_TARGET, ACROSS_TARGET));
    aim.z -= static_cast<float>(dice.Range(NEAR_TARGET, FAR_FROM_TARGET));
    const float halfWidth = static_cast<float>(dice.Range(MIN_SWIPE_WIDTH, MAX_SWIPE_WIDTH) / 2);
    const engine::Vector3 from = OutsideRedAreas({aim.x - halfWidth, 0, aim.z}, sight.restricted);
    const engine::Vector3 to = OutsideRedAreas({aim.x + halfWidth, 0, aim.z}, sight.restricted);
    const double duration = static_cast<double>(units) * Autoplayer::SECONDS_PER_UNIT + HOLD_SLACK;
    return {at, duration, OnField(screen.toScreen(from), screen), OnField(screen.toScreen(to), screen)};
}

}  // namespace

PlayPlan Autoplayer::Plan(std::uint64_t seed, const StageSight& sight, const PlayScreen& screen, int reinforcements,
                          double until) {
    Dice dice(seed);
    PlayPlan plan;
    std::vector<engine::InputScriptEvent> events;
    events.push_back({PLAY_AT, TAP, screen.playButton, screen.playButton});
    if (!screen.units.empty()) {
        const UnitButton& pick = screen.units[dice.Below(screen.units.size())];
        plan.unit = pick.key;
        events.push_back({PICK_AT, TAP, pick.screen, pick.screen});
        // Picked before the first swipe, the type brings its own count.
        reinforcements = pick.count;
    }

    const std::size_t waves = MIN_WAVES + dice.Below(MAX_WAVES - MIN_WAVES + 1);
    std::vector<double> shares(waves);
    double total = 0;
    for (double& share : shares)
        total += share = 1 + dice.Unit();
    std::size_t left = static_cast<std::size_t>(std::max(reinforcements, 0));
    double at = FIRST_SWIPE_AT;
    for (std::size_t wave = 0; wave < waves; ++wave) {
        const std::size_t units =
            wave + 1 == waves
                ? left
                : std::min(left, static_cast<std::size_t>(shares[wave] / total * static_cast<double>(reinforcements)));
        left -= units;
        if (units == 0)
            continue;
        events.push_back(Swipe(dice, sight, screen, at, units));
        at = events.back().end() + dice.Range(MIN_PAUSE, MAX_PAUSE);
    }
    while (at < until) {
        const std::size_t units = MIN_LATE_UNITS + dice.Below(MAX_LATE_UNITS - MIN_LATE_UNITS + 1);
        events.push_back(Swipe(dice, sight, screen, at, units));
        at = events.back().end() + dice.Range(MIN_LATE_PAUSE, MAX_LATE_PAUSE);
    }
    plan.script = engine::InputScript(std::move(events));
    return plan;
}

}  // namespace karvold_app
