#pragma once

#include <optional>
#include <string>

#include "app/RunOutcome.h"
#include "app/SimulatedRun.h"
#include "platform/render/Window.h"

namespace karvold_app {

// Shows a simulated run in a window of the simulation's screen size (1280 x 720, whatever `window` asks), paced to
// the game's frame rate: the engine keeps the virtual clock, so the
// battle is the one the simulation played, frame for frame. Null with `problem` saying why when the window cannot
// open; closing the window ends the run with an engine::OperationCancelledError.
std::optional<RunOutcome> ReplayInWindow(const RunSettings& settings, const render::WindowDef& window,
                                         std::string& problem);

}  // namespace karvold_app
