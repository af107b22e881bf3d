#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace karvold_app {

enum class RunResult { Victory, Defeat, Unfinished };

const char* ToString(RunResult result);

// How one simulated battle ended.
struct RunOutcome {
    int stage = 0;
    std::uint64_t seed = 0;
    std::string unit;  // the unit type the autoplayer picked
    RunResult result = RunResult::Unfinished;
    double battleSeconds = 0;  // game time from the battle's start to its finish (or to the time limit)
    int reinforcementsLeft = 0;
    float progress = 0;
    // Seconds the units walked without getting anywhere over the battle, summed over units (engine::CrowdMeter).
    double stalledUnitSeconds = 0;
    std::int64_t frames = 0;   // frames the run played, start-up included
    std::uint64_t digest = 0;  // of every frame's log lines, progress and reinforcements, in order

    // One CSV line, in the order of CSV_HEADER, without its end of line.
    std::string ToCsv() const;
    // nullopt for a line that is not one ToCsv wrote.
    static std::optional<RunOutcome> FromCsv(std::string_view line);
    static constexpr const char* CSV_HEADER =
        "stage,seed,unit,result,battle_seconds,reinforcements_left,progress,stalled_unit_seconds,frames,digest";
};

}  // namespace karvold_app
