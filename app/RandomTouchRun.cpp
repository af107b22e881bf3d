/*
 * Splits the wanted hours into legs, plays each in a child process with at most `jobs` at once,
 * and returns the results in order. Work moves from `queue` to `running`, where a slot's index is
 * the child's tag, and on to `played`. A stalled leg can put a further piece of itself on the
 * queue while others run. The first failure stops new starts, but children already running are
 * still waited for before it is thrown.
 */
#include "app/RandomTouchRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>

#include "app/ChildRuns.h"
#include "app/ProgressLine.h"
#include "app/Simulation.h"
#include "platform/engine/Errors.h"

namespace karvold_app {

namespace {

std::string Hours(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds / 3600);
    return text;
}

class ProgressBar {
public:
    ProgressBar(bool shown, double total) : shown_(shown), total_(total) {}

    void Draw(double done, int battles, int stalled, bool last) {
        if (!shown_)
            return;
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        // The last draw shows the total as done, since the legs' real times may differ a little
        // from those planned. A total of zero counts as complete, which avoids dividing by it.
        const std::string counts = Hours(last ? total_ : done) + "/" + Hours(total_) + " h of game time, " +
                                   std::to_string(battles) + " battles, " + std::to_string(stalled) + " stalled";
        DrawProgressLine(ProgressLine(last || total_ <= 0 ? 1 : done / total_, counts, elapsed), last);
        ended_ = last;
    }
    // Whatever comes next, an error included, starts a line of its own.
    void Leave() const {
        if (shown_ && !ended_)
            std::fprintf(stderr, "\n");
    }

private:
    bool shown_;
    double total_;
    bool ended_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

std::vector<PlayedLeg> RunRandomTouch(const RandomTouchSettings& settings) {
    const int stages = settings.lastStage - settings.firstStage + 1;
    // At least one leg for each stage, and more when the hours would make legs longer than
    // MAX_LEG_SECONDS.
    const int legs = std::max(stages, static_cast<int>(std::ceil(settings.hours * 3600 / MAX_LEG_SECONDS)));
    // Whole seconds, which a leg played again by hand is given as the run gave them.
    const double legSeconds = std::max(1.0, std::round(settings.hours * 3600 / legs));
    // Taken from the rounded length, so it can differ a little from the hours asked for: 1 hour in
    // 7 legs is 514 s each, 3598 s in all.
    const double total = legSeconds * legs;

    std::vector<PlayedLeg> played;
    std::deque<PlayedLeg> queue;
    for (int leg = 0; leg < legs; ++leg) {
        // Deals the stages in turn: with stages 3 to 5, legs 0 to 4 get 3, 4, 5, 3, 4.
        const int stage = settings.firstStage + leg % stages;
        queue.push_back({leg, 0, stage, RunSeed(settings.seed, stage, leg), legSeconds, {}});
    }
    ChildRuns runs("karvold-random-touch");
    std::vector<std::optional<PlayedLeg>> running;
    double done = 0;
    int battles = 0;
    int stalled = 0;
    std::string failure;
    ProgressBar bar(settings.progressBar, total);
    bar.Draw(done, battles, stalled, false);
    while (true) {
        while (failure.empty() && !queue.empty() && static_cast<int>(runs.running()) < settings.jobs) {
            PlayedLeg& next = queue.front();
            // The tag is the index the leg is about to take in `running`, so the push has to
            // follow. Slots are emptied later but not erased, or the tags of running children
            // would point at the wrong legs.
            runs.Start(running.size(), {RANDOM_TOUCH_LEG_COMMAND, "--assets", settings.assetsFolder.string(), "--stage",
                                        std::to_string(next.stage), "--seed", std::to_string(next.seed), "--seconds",
                                        std::to_string(static_cast<long long>(next.seconds))});
            running.push_back(std::move(next));
            queue.pop_front();
        }
        const std::optional<ChildRuns::Ended> ended = runs.WaitAny();
        if (!ended)
            break;
        PlayedLeg leg = std::move(*running[ended->tag]);
        running[ended->tag].reset();
        const std::optional<TouchLeg> result = TouchLeg::FromText(ended->out);
        // A child that succeeds but whose text does not read is a failure too. Only the first
        // failure is kept, and its message counts legs from 1.
        if (!ended->succeeded || !result) {
            if (failure.empty())
                failure = "leg " + std::to_string(leg.leg + 1) + " (stage " + std::to_string(leg.stage) + ", seed " +
                          std::to_string(leg.seed) + ") failed: " + ended->err;
            continue;
        }
        leg.played = *result;
        done += leg.played.seconds;
        battles += static_cast<int>(leg.played.battles.size());
        // Rounded down because a child is given whole seconds: a leg of 1800 s that ended at
        // 700.25 has 1099 left.
        const double left = std::floor(leg.seconds - leg.played.seconds);
        if (!leg.played.battles.empty() && leg.played.battles.back().end == BattleEnd::Stalled) {
            ++stalled;
            // The next piece goes on from the stage the player had reached. Its seed comes from
            // this piece's seed, stage and number, not from the order in which children end. A
            // rest too short for a piece is counted as done, so that the bar still moves on.
            if (left >= MIN_PIECE_SECONDS)
                queue.push_back({leg.leg,
                                 leg.piece + 1,
                                 leg.played.stage,
                                 RunSeed(leg.seed, leg.played.stage, leg.piece + 1),
                                 left,
                                 {}});
            else
                done += left;
        }
        played.push_back(std::move(leg));
        bar.Draw(done, battles, stalled, failure.empty() && queue.empty() && runs.running() == 0);
    }
    bar.Leave();
    if (!failure.empty())
        throw engine::InvalidOperationError(failure);
    // Children end in no fixed order; sorting by leg and then piece makes the order of the result
    // independent of it.
    std::sort(played.begin(), played.end(), [](const PlayedLeg& a, const PlayedLeg& b) {
        return a.leg != b.leg ? a.leg < b.leg : a.piece < b.piece;
    });
    return played;
}

}  // namespace karvold_app
