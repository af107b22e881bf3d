#pragma once

#include <optional>
#include <string>

namespace CLI {
class Validator;
}

namespace karvold_app {

// A finite number above zero.
CLI::Validator FinitePositiveCheck();

// A run's seed: a decimal number 0 .. 2^64 - 1, digits only. Leading zeros are dropped here, so that the command
// line's own conversion cannot take the number for an octal one.
CLI::Validator SeedCheck();

// "3" or "1-10": the stages of the campaign a command plays.
struct StageRange {
    int first = 1;
    int last = 1;
};
// nullopt for anything but a stage of the campaign (CAMPAIGN_STAGES) or a range of them, first to last.
std::optional<StageRange> ParseStageRange(const std::string& text);
CLI::Validator StageRangeCheck();

// A file name ending in .png (any case): pictures are written as PNG only.
CLI::Validator PngNameCheck();

// A folder, or nothing yet (it is made when needed): a plain file there is refused before a run could fail on it.
CLI::Validator FolderOrNothingCheck();

// A window's or a picture's size, as ParseSize reads it.
CLI::Validator SizeCheck();

// "WIDTH x HEIGHT" in pixels, e.g. 1280x720, each side 1 .. the largest window.
bool ParseSize(const std::string& text, int& width, int& height);

}  // namespace karvold_app
