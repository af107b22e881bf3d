/*
 * Checks command-line values before a command runs. Each factory returns a CLI11 validator whose
 * function answers with an empty string to accept the text and with an error message to refuse it.
 * The text comes by reference, and the seed check uses that to rewrite it. Stage ranges and sizes
 * are read by plain parse functions that the validators share, so code that calls these later
 * accepts exactly what the command line accepted.
 */
#include "app/ArgumentChecks.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

#include "app/Simulation.h"
#include "platform/render/Window.h"

namespace karvold_app {

CLI::Validator FinitePositiveCheck() {
    // A range check alone lets "nan" through: it compares false with every bound.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0;
            // from_chars ignores the locale and stops at the first character it cannot use, so the
            // end has to be compared as well: "1.5x" parses as 1.5 but is refused. "inf" parses
            // too and is caught by isfinite.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error == std::errc() && end == text.data() + text.size() && std::isfinite(value) && value > 0)
                return {};
            return "expected a finite number above 0, got \"" + text + "\"";
        },
        "NUMBER > 0");
}

CLI::Validator SeedCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::uint64_t value = 0;
            // The cast matters: isdigit is undefined for a negative char, which a non-ASCII byte
            // can be.
            const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c)) != 0;
            });
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // A number past 64 bits, such as 18446744073709551616, consists of digits only but
            // comes back with an out-of-range error.
            if (!digits || error != std::errc() || end != text.data() + text.size())
                return "expected a decimal seed 0 .. " + std::to_string(std::numeric_limits<std::uint64_t>::max()) +
                       ", got \"" + text + "\"";
            // Writes the number back in its shortest form, so "007" goes on as "7".
            text = std::to_string(value);
            return {};
        },
        "SEED");
}

std::optional<StageRange> ParseStageRange(const std::string& text) {
    // Reads one whole part as a stage number. An empty part, trailing characters or a number
    // outside 1 .. CAMPAIGN_STAGES fails.
    const auto number = [](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && !part.empty() && value >= 1 &&
               value <= CAMPAIGN_STAGES;
    };
    StageRange range;
    // Splits at the first dash. "2-5" gives 2 and 5, while "-5" fails on its empty first part and
    // "2-5-7" on the second, where parsing stops at the next dash.
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!number(text, range.first))
            return std::nullopt;
        // A single stage is a range of one: "3" gives first 3 and last 3.
        range.last = range.first;
        return range;
    }
    const std::string_view all(text);
    // Equal ends pass, so "4-4" means the same as "4"; a descending range such as "5-3" is
    // refused.
    if (!number(all.substr(0, dash), range.first) || !number(all.substr(dash + 1), range.last) ||
        range.last < range.first)
        return std::nullopt;
    return range;
}

CLI::Validator StageRangeCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // The bounds in the message come from the constant that the parser tests, so the two
            // cannot drift apart.
            const std::string all = "1-" + std::to_string(CAMPAIGN_STAGES);
            return ParseStageRange(text)
                       ? std::string()
                       : "expected a stage or a range of stages such as " + all + ", got \"" + text +
                             "\": the campaign has " + std::to_string(CAMPAIGN_STAGES) + " stages, " + all;
        },
        "N or FIRST-LAST");
}

CLI::Validator PngNameCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // The extension includes its dot, hence the size of 4 and the comparison from index 1.
            // "shot.PNG" passes; a bare ".png" does not, as std::filesystem takes it for a name
            // without an extension.
            const std::string extension = std::filesystem::path(text).extension().string();
            if (extension.size() == 4 && std::tolower(static_cast<unsigned char>(extension[1])) == 'p' &&
                std::tolower(static_cast<unsigned char>(extension[2])) == 'n' &&
                std::tolower(static_cast<unsigned char>(extension[3])) == 'g')
                return {};
            return "\"" + text + "\": pictures are written as PNG only; name a .png file";
        },
        "FILE.png");
}

CLI::Validator FolderOrNothingCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::error_code error;
            // The error_code overload does not throw. A path that is absent or cannot be queried
            // gives a status for which exists is false, and it is accepted like a folder still to
            // be made.
            const std::filesystem::file_status status = std::filesystem::status(text, error);
            if (!std::filesystem::exists(status) || std::filesystem::is_directory(status))
                return {};
            return "\"" + text + "\" is a file, not a folder";
        },
        "DIR");
}

CLI::Validator SizeCheck() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Only the verdict of ParseSize counts here; the two numbers are dropped.
            int width = 0;
            int height = 0;
            if (ParseSize(text, width, height))
                return {};
            return "expected WIDTHxHEIGHT with each side 1 .. " + std::to_string(render::WindowDef::MAX_SIDE) +
                   ", e.g. 1280x720, got \"" + text + "\"";
        },
        "WxH");
}

// Splits at the first lowercase x, so "1280x720" gives 1280 and 720, while "1280X720" and
// "1280x720x2" are refused. The outputs may already be changed when it returns false, for instance
// the width when only the height is bad, so use them only after true.
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    const auto side = [](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && value >= 1 &&
               value <= render::WindowDef::MAX_SIDE;
    };
    const std::string_view all(text);
    return side(all.substr(0, x), width) && side(all.substr(x + 1), height);
}

}  // namespace karvold_app
