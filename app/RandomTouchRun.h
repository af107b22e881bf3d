#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/RandomTouchLeg.h"

namespace karvold_app {

struct RandomTouchSettings {
    std::filesystem::path assetsFolder;
    int firstStage = 1;
    int lastStage = 1;
    double hours = 1;  // of game time, over all legs
    std::uint64_t seed = 1;
    int jobs = 1;              // legs at once
    bool progressBar = false;  // drawn on stderr, rewritten in place
};

// One leg as it was played: which of the run's legs, the piece of it (a leg that stalled goes on in a fresh start of
// the game from where it stood, as a player would start the game again), its start and what it played.
struct PlayedLeg {
    int leg = 0;
    int piece = 0;
    int stage = 0;  // the player's stage as it started
    std::uint64_t seed = 0;
    double seconds = 0;  // of game time it was given
    TouchLeg played;
};

// The longest leg: legs end in a process each, and the progress line moves as they do.
constexpr double MAX_LEG_SECONDS = 1800;
// What is left of a stalled leg shorter than this is not played.
constexpr double MIN_PIECE_SECONDS = 60;

// Plays the settings' hours of game time under random touches, in legs of equal length of at most MAX_LEG_SECONDS,
// at least one from each stage of the range, the legs' first stages taking turns through it; each leg in a karvold
// process of its own, `jobs` of them at once. The legs come in order, each followed by its pieces, whatever order the
// processes ended in; the same settings give the same legs for any `jobs`. A leg that fails is an
// engine::InvalidOperationError with what its process wrote.
std::vector<PlayedLeg> RunRandomTouch(const RandomTouchSettings& settings);

// The hidden subcommand a random-touch run starts its legs with.
constexpr const char* RANDOM_TOUCH_LEG_COMMAND = "random-touch-leg";

}  // namespace karvold_app
