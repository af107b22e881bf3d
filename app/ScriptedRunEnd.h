#pragma once

#include <optional>

#include "app/UiEventLog.h"

namespace karvold_app {

// When a headless run of an input script, given no length of its own, has done what the script began: the script has
// ended, no battle is being fought, no screen or form that closed still waits for the next one to open, and nothing
// has opened or closed for SETTLE_SECONDS since the script ended. The game then waits for a touch: on the lobby, on a
// battle's result form, or wherever the script left it. A run that never gets there stops CAP_AFTER_SCRIPT game
// seconds after the script's end, so that no script can keep a run going for ever.
class ScriptedRunEnd {
public:
    // A tap's answer comes a few frames after the finger lifts (a button's press shows first): a second covers it.
    static constexpr double SETTLE_SECONDS = 1;
    // The longest battle a simulation plays out, 5 minutes.
    static constexpr double CAP_AFTER_SCRIPT = 300;

    // `scriptEnd`: the game time at which the script's last finger lifts.
    explicit ScriptedRunEnd(double scriptEnd) : cap_(scriptEnd + CAP_AFTER_SCRIPT) {}

    void Heard(UiEvent event, double time);
    // Asked after each frame.
    bool Settled(bool scriptFinished, double time);
    bool PastCap(double time) const { return time >= cap_; }
    double cap() const { return cap_; }

private:
    double cap_;
    bool inBattle_ = false;
    bool awaitingOpen_ = false;
    double lastChange_ = 0;
    std::optional<double> scriptEndedAt_;
};

}  // namespace karvold_app
