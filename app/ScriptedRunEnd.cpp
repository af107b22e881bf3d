/*
 * Decides after each frame whether a scripted run is over, from the UI events heard so far and the
 * time of the last one.
 */
#include "app/ScriptedRunEnd.h"

#include <algorithm>

namespace karvold_app {

void ScriptedRunEnd::Heard(UiEvent event, double time) {
    lastChange_ = time;
    switch (event) {
        case UiEvent::Opened:
            awaitingOpen_ = false;
            break;
        case UiEvent::Closed:
            awaitingOpen_ = true;
            break;
        case UiEvent::BattleStarted:
            inBattle_ = true;
            break;
        case UiEvent::BattleFinished:
            // The result form comes next.
            inBattle_ = false;
            awaitingOpen_ = true;
            break;
    }
}

bool ScriptedRunEnd::Settled(bool scriptFinished, double time) {
    if (!scriptFinished)
        return false;
    if (!scriptEndedAt_)
        scriptEndedAt_ = time;
    // Quiet time counts from the later of the last event and the script's end: with the end seen
    // at 10 s and a form opened at 12.5 s, the run settles at 13.5 s.
    return !inBattle_ && !awaitingOpen_ && time - std::max(lastChange_, *scriptEndedAt_) >= SETTLE_SECONDS;
}

}  // namespace karvold_app
