/*
 * Turns the outcomes of many runs into one row of counts and medians per stage, and those rows
 * into a Markdown table. Summarize groups the outcomes by stage and takes a median of each measure
 * over every run, save progress, which it takes over the lost runs alone. FormatTable prints the
 * rows in the order given, so the stage order comes from Summarize.
 */
#include "app/BalanceTable.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace karvold_app {

namespace {

// Takes a copy, so sorting leaves the caller's list as it was. {4, 1, 3, 2} sorts to 1, 2, 3, 4
// with middle 2, giving (2 + 3) / 2 = 2.5; an empty list gives 0.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

std::vector<StageBalance> Summarize(const std::vector<RunOutcome>& outcomes) {
    // The map's key order puts the rows in stage order. The pointers refer into outcomes, which
    // outlives them.
    std::map<int, std::vector<const RunOutcome*>> byStage;
    for (const RunOutcome& outcome : outcomes)
        byStage[outcome.stage].push_back(&outcome);
    std::vector<StageBalance> rows;
    for (const auto& [stage, runs] : byStage) {
        StageBalance row;
        row.stage = stage;
        row.runs = static_cast<int>(runs.size());
        std::vector<double> seconds, reinforcements, stalled, defeatProgress;
        for (const RunOutcome* run : runs) {
            row.victories += run->result == RunResult::Victory;
            row.unfinished += run->result == RunResult::Unfinished;
            seconds.push_back(run->battleSeconds);
            reinforcements.push_back(run->reinforcementsLeft);
            stalled.push_back(run->stalledUnitSeconds);
            if (run->result == RunResult::Defeat)
                defeatProgress.push_back(run->progress);
        }
        row.medianSeconds = Median(seconds);
        row.medianReinforcements = Median(reinforcements);
        row.medianStalledUnitSeconds = Median(stalled);
        // Left empty without a defeat, which FormatTable shows as "-", so that it differs from a
        // median progress of 0.00.
        if (!defeatProgress.empty())
            row.medianDefeatProgress = Median(defeatProgress);
        rows.push_back(row);
    }
    return rows;
}

std::string FormatTable(const std::vector<StageBalance>& rows) {
    std::string text =
        "| stage | runs | victories | unfinished | median battle time (s) | median reinforcements left | "
        "median progress at defeat | median stalled unit-seconds |\n"
        "|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const StageBalance& row : rows) {
        char line[240];
        char defeat[16] = "-";
        if (row.medianDefeatProgress)
            std::snprintf(defeat, sizeof defeat, "%.2f", *row.medianDefeatProgress);
        std::snprintf(line, sizeof line, "| %d | %d | %d | %d | %.1f | %.1f | %s | %.1f |\n", row.stage, row.runs,
                      row.victories, row.unfinished, row.medianSeconds, row.medianReinforcements, defeat,
                      row.medianStalledUnitSeconds);
        text += line;
    }
    return text;
}

}  // namespace karvold_app
