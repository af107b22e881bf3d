#include "app/RandomTouches.h"

#include <utility>
#include <vector>

#include "app/Dice.h"

namespace karvold_app {

namespace {

// Seconds from one finger landing to the next.
constexpr double MIN_GAP = 0.3;
constexpr double MAX_GAP = 4.0;
constexpr double TAP_SHARE = 0.45;
constexpr double HOLD_SHARE = 0.30;  // the rest are swipes
constexpr double MIN_TAP = 0.05;
constexpr double MAX_TAP = 0.25;
// A finger held on the field lays a unit a fixed step: a long hold spends a whole army.
constexpr double MIN_HOLD = 0.3;
constexpr double MAX_HOLD = 2.5;
constexpr double MIN_SWIPE = 0.2;
constexpr double MAX_SWIPE = 2.5;

engine::Vector2 AnyPlace(Dice& dice, engine::Vector2 screenSize) {
    return {static_cast<float>(dice.Range(0, screenSize.x)), static_cast<float>(dice.Range(0, screenSize.y))};
}

}  // namespace

engine::InputScript RandomTouches(std::uint64_t seed, engine::Vector2 screenSize, double until) {
    Dice dice(seed);
    std::vector<engine::InputScriptEvent> events;
    for (double at = dice.Range(MIN_GAP, MAX_GAP); at < until; at += dice.Range(MIN_GAP, MAX_GAP)) {
        const engine::Vector2 from = AnyPlace(dice, screenSize);
        const double kind = dice.Unit();
        if (kind < TAP_SHARE)
            events.push_back({at, dice.Range(MIN_TAP, MAX_TAP), from, from});
        else if (kind < TAP_SHARE + HOLD_SHARE)
            events.push_back({at, dice.Range(MIN_HOLD, MAX_HOLD), from, from});
        else
            events.push_back({at, dice.Range(MIN_SWIPE, MAX_SWIPE), from, AnyPlace(dice, screenSize)});
    }
    return engine::InputScript(std::move(events));
}

}  // namespace karvold_app
