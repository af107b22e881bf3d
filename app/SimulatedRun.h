#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>

#include "app/RunOutcome.h"

namespace karvold_app {

struct RunSettings {
    std::filesystem::path assetsFolder;
    int stage = 1;
    std::uint64_t seed = 0;
    // Where every log line goes, with its frame, as a headless run writes them; null keeps them to the digest.
    std::ostream* log = nullptr;
    // Game seconds after the battle's start at which a battle neither side has won is stopped.
    double timeLimit = 300;
};

// Plays one battle as the autoplayer does for the seed: a player who has reached the stage starts the game (in a
// data folder of the run's own, thrown away after), taps play and follows the autoplayer's input script until the
// battle is won, lost or out of time. The same settings give the same run, frame for frame.
//
// A stage the campaign does not have is an engine::ArgumentError naming it; content that does not load, or a game
// whose battle never starts, is an engine::InvalidOperationError with the reasons.
RunOutcome PlaySimulatedRun(const RunSettings& settings);

class Session;
// The same run in a session of the caller's, whose engine must run on the virtual clock (as headless) for the battle
// to be the same: `runFrame` runs one frame of it (and may draw it); false ends the run with an
// engine::OperationCancelledError. The session is started here.
RunOutcome PlaySimulatedRun(const RunSettings& settings, Session& session, const std::function<bool()>& runFrame);

}  // namespace karvold_app
