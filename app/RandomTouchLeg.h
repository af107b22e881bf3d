#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karvold_app {

enum class BattleEnd { Victory, Defeat, Stalled, CutOff };

const char* ToString(BattleEnd end);

// One battle of a random-touch leg.
struct TouchedBattle {
    int stage = 0;
    BattleEnd end = BattleEnd::CutOff;  // CutOff: still being fought as the leg ended
    double startedAt = 0;               // game seconds into the leg
    double seconds = 0;                 // to its result, to the moment it was found stalled, or to the leg's end
    std::string where;                  // a stalled battle's standings (DescribeBattle), else empty
};

// What a leg played: its battles in order, its game seconds, and the player's stage as it ended.
struct TouchLeg {
    std::vector<TouchedBattle> battles;
    double seconds = 0;
    int stage = 0;

    // Lines of text, one a battle and one for the leg, that a process writes for its parent to read.
    std::string ToText() const;
    // nullopt for text that ToText did not write.
    static std::optional<TouchLeg> FromText(std::string_view text);
};

struct TouchLegSettings {
    std::filesystem::path assetsFolder;
    int stage = 1;  // the player's stage as the leg starts
    std::uint64_t seed = 0;
    double seconds = 1800;        // of game time, start-up included
    std::ostream* log = nullptr;  // every log line with its frame, as a headless run writes them; null: none
};

// A battle in which nothing has changed for this long, while touches keep coming, will not end: a finger on the
// field would have spawned a unit, a unit with a target would have hit it or walked into it.
constexpr double STALL_SECONDS = 300;

// Plays the game from start-up, in a data folder of the leg's own at the settings' stage, under random touches
// (RandomTouches) for the settings' game seconds: through the lobby, battles, result forms and back, as the touches
// happen to lead. A battle whose standings (CountBattle) stay the same for STALL_SECONDS has stalled: the leg ends
// there, with the battle's standings. The same settings give the same leg, frame for frame.
//
// Content that does not load is an engine::InvalidOperationError with the reasons.
TouchLeg PlayRandomTouchLeg(const TouchLegSettings& settings);

}  // namespace karvold_app
