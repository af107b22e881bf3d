#pragma once

#include <string>
#include <vector>

#include "app/RandomTouchRun.h"

namespace karvold_app {

// What a random-touch run of these settings played, for a maintainer: its game time, legs and starts of the game, a
// Markdown table of its battles stage by stage (started, won, lost, stalled, still being fought as their leg ended,
// and their game time), a line of the whole, then every stalled battle with where it stood and the command that plays
// its leg again with the log.
std::string FormatRandomTouchSummary(const RandomTouchSettings& settings, const std::vector<PlayedLeg>& legs);

// True when any battle of the legs stalled.
bool AnyStalled(const std::vector<PlayedLeg>& legs);

}  // namespace karvold_app
