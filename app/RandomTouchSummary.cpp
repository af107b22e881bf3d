/*
 * Turns the legs a random-touch run played into Markdown text. One pass over the battles counts
 * each of them twice, under its own stage and in the total, and gathers the text of the stalled
 * ones; the table is then written from the counts, with the stalls after it in the order of the
 * legs. The yes-or-no check for stalls walks the legs by itself and needs no summary first.
 */
#include "app/RandomTouchSummary.h"

#include <cstdio>
#include <map>
#include <set>

namespace karvold_app {

namespace {

struct StageCounts {
    int battles = 0;
    // Indexed by the enum's value, so every BattleEnd has to lie from 0 to 3; a further end needs
    // a larger array and a column in Row.
    int ends[4] = {};  // by BattleEnd
    double seconds = 0;
};

void Add(StageCounts& counts, const TouchedBattle& battle) {
    ++counts.battles;
    ++counts.ends[static_cast<int>(battle.end)];
    counts.seconds += battle.seconds;
}

std::string Row(const std::string& stage, const StageCounts& counts) {
    char line[200];
    std::snprintf(line, sizeof line, "| %s | %d | %d | %d | %d | %d | %.2f |\n", stage.c_str(), counts.battles,
                  counts.ends[static_cast<int>(BattleEnd::Victory)], counts.ends[static_cast<int>(BattleEnd::Defeat)],
                  counts.ends[static_cast<int>(BattleEnd::Stalled)], counts.ends[static_cast<int>(BattleEnd::CutOff)],
                  counts.seconds / 3600);
    return line;
}

}  // namespace

bool AnyStalled(const std::vector<PlayedLeg>& legs) {
    for (const PlayedLeg& leg : legs)
        for (const TouchedBattle& battle : leg.played.battles)
            if (battle.end == BattleEnd::Stalled)
                return true;
    return false;
}

std::string FormatRandomTouchSummary(const RandomTouchSettings& settings, const std::vector<PlayedLeg>& legs) {
    // The map keeps the rows in rising order of stage, and a stage without a battle gets no row.
    std::map<int, StageCounts> byStage;
    StageCounts all;
    double seconds = 0;
    std::string stalls;
    int stalled = 0;
    for (const PlayedLeg& leg : legs) {
        seconds += leg.played.seconds;
        for (const TouchedBattle& battle : leg.played.battles) {
            Add(byStage[battle.stage], battle);
            Add(all, battle);
            if (battle.end != BattleEnd::Stalled)
                continue;
            ++stalled;
            char head[200];
            std::snprintf(head, sizeof head, "- stage %d, %.0f s into its battle, %.0f s into leg %d", battle.stage,
                          battle.seconds, battle.startedAt + battle.seconds, leg.leg + 1);
            stalls += head;
            if (leg.piece > 0)
                stalls += " (its game started again after " + std::to_string(leg.piece) +
                          (leg.piece == 1 ? " stall)" : " stalls)");
            // The command needs the stage and seed this piece started from; the battle's own stage
            // may differ when the player has moved on. The cast drops a fraction: 1234.5 s becomes
            // 1234.
            stalls += ": " + battle.where + "\n  again: karvold random-touch-leg --stage " + std::to_string(leg.stage) +
                      " --seed " + std::to_string(leg.seed) + " --seconds " +
                      std::to_string(static_cast<long long>(leg.seconds)) + " --log\n";
        }
    }
    // Pieces of one leg share its number, so the set counts legs while the vector's size counts
    // starts: three legs, one of them in two pieces, give 3 and 4.
    std::set<int> legNumbers;
    for (const PlayedLeg& leg : legs)
        legNumbers.insert(leg.leg);
    char head[200];
    std::snprintf(head, sizeof head,
                  "%.2f h of game time over stages %d-%d from seed %llu: %zu legs, %zu starts of the game\n\n",
                  seconds / 3600, settings.firstStage, settings.lastStage,
                  static_cast<unsigned long long>(settings.seed), legNumbers.size(), legs.size());
    std::string text = head;
    text +=
        "| stage | battles | victories | defeats | stalled | cut off | battle time (h) |\n"
        "|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const auto& [stage, counts] : byStage)
        text += Row(std::to_string(stage), counts);
    text += Row("all", all);
    text += "\n";
    if (stalled == 0)
        return text + "no battle stalled\n";
    return text + std::to_string(stalled) + (stalled == 1 ? " battle" : " battles") + " stalled (nothing changed for " +
           std::to_string(static_cast<int>(STALL_SECONDS)) + " s of game time):\n" + stalls;
}

}  // namespace karvold_app
