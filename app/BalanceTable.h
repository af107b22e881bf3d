#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/RunOutcome.h"

namespace karvold_app {

// The outcomes of a simulation, stage by stage.
struct StageBalance {
    int stage = 0;
    int runs = 0;
    int victories = 0;
    int unfinished = 0;
    double medianSeconds = 0;                    // of every run's battle time
    double medianReinforcements = 0;             // left at the end, every run
    double medianStalledUnitSeconds = 0;         // of every run's units walking without getting anywhere
    std::optional<double> medianDefeatProgress;  // none when no run was lost

    double winRate() const { return runs > 0 ? static_cast<double>(victories) / runs : 0; }
};

// In stage order, one row per stage that has outcomes. The median of an even count is the mean of the middle two.
std::vector<StageBalance> Summarize(const std::vector<RunOutcome>& outcomes);

// A Markdown table, one line per stage, readable as it is on a terminal.
std::string FormatTable(const std::vector<StageBalance>& rows);

}  // namespace karvold_app
