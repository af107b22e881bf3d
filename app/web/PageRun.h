#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ScriptedRunEnd.h"
#include "app/UiEventLog.h"
#include "app/WindowedGame.h"
#include "app/web/StoreSync.h"

namespace karvold_app {

// The game in the browser's canvas, one step per animation frame of the page. A run played by the player's
// fingers keeps the real clock and is heard; a run of an input script keeps the virtual clock of a headless run,
// frame for frame as `karvold headless --input` plays it, silently, and ends as that does.
class PageRun {
public:
    struct Options {
        std::filesystem::path assetsFolder;
        std::filesystem::path dataFolder;
        std::filesystem::path inputScript;  // empty: the player's own touches
    };

    // The open run, or null with `problem` saying why (no WebGL 2, the content or the script does not load).
    static std::unique_ptr<PageRun> Open(const Options& options, std::string& problem);
    ~PageRun();

    // One animation frame: false once the run is over (a script's run has settled, or reached its cap).
    bool Step();
    std::int64_t frameCount() { return game_->engine().frameCount(); }

private:
    PageRun(std::unique_ptr<WindowedGame> game, std::optional<engine::InputScript> script);
    bool StepScripted();
    bool RunFrame(bool draw);

    std::unique_ptr<WindowedGame> game_;
    std::optional<ScriptedRunEnd> end_;
    std::unique_ptr<UiEventLog> uiLog_;
    StoreSync store_;
};

}  // namespace karvold_app
