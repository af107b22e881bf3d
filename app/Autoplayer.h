#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/view/InputScript.h"

namespace karvold_app {

// A rectangle of the ground, seen from above: x across the field, z away from the player.
struct GroundRect {
    float minX = 0;
    float maxX = 0;
    float minZ = 0;
    float maxZ = 0;

    bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
};

// What a player sees of a stage before the battle starts.
struct StageSight {
    // Something worth sending units at: a soldier on the ground, a castle part that breaks, or the part a soldier
    // stands on (units cannot climb; the part has to come down first).
    struct Target {
        engine::Vector3 position;
        bool soldier = false;
    };
    std::vector<Target> targets;
    // The red areas: a touch there lays down nothing.
    std::vector<GroundRect> restricted;
};

// A unit type the player may pick, where its button is on the battle screen, and its count of units a battle (what
// the reinforcements become when it is picked).
struct UnitButton {
    std::string key;
    engine::Vector2 screen;
    int count = 0;
};

// The screen the autoplayer touches.
struct PlayScreen {
    engine::Vector2 playButton;
    std::vector<UnitButton> units;  // the unlocked ones only
    // The battle camera's view of a ground point, in screen pixels.
    std::function<engine::Vector2(engine::Vector3)> toScreen;
    // Screen pixels where a touch meets the field rather than a button of the battle screen.
    engine::Vector2 fieldMin;
    engine::Vector2 fieldMax;
};

// How the autoplayer means to play one battle: the unit type it picks and every touch of the run, from start-up.
struct PlayPlan {
    std::string unit;
    engine::InputScript script;
};

// Plays as a player would, the same way for the same seed: taps play in the lobby, picks one of the unlocked unit
// types, then lays its reinforcements down in several swipes, each in front of a target it picked from what the
// stage shows and outside the red areas, waiting between swipes for the last one to fight; after that it keeps
// sending whatever the castle gave back, until `until` seconds of script time.
class Autoplayer {
public:
    // Script times of the lobby's play tap and of the pick on the battle screen's unit bar; the swipes start later.
    static constexpr double PLAY_AT = 1.0;
    static constexpr double PICK_AT = 2.4;
    static constexpr double FIRST_SWIPE_AT = 3.0;
    // A finger held on the field lays one unit per fixed step.
    static constexpr double SECONDS_PER_UNIT = 0.02;

    // `reinforcements` is the count the battle starts with; a pick makes it the picked type's count.
    static PlayPlan Plan(std::uint64_t seed, const StageSight& sight, const PlayScreen& screen, int reinforcements,
                         double until);
};

}  // namespace karvold_app
