/*
 * Writes a run's outcome as one CSV line and reads such a line back. Both directions rely on the
 * same field order and result names, so a change to one has to be made in the other and in the
 * header's column list. A line with a wrong field count, an unknown result or a number that does
 * not parse gives no outcome at all.
 */
#include "app/RunOutcome.h"

#include <charconv>
#include <cstdio>
#include <vector>

namespace karvold_app {

namespace {

// The fields are views into the caller's line, valid as long as its text lives. Empty fields are
// kept: "a,,b" gives three, and an empty line gives one.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

// The number has to fill the whole text: "12x" and an empty field fail, as does a leading space,
// which from_chars does not skip.
template <class Number>
bool Read(std::string_view text, Number& value, int base = 10) {
    const char* end = text.data() + text.size();
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<Number>)
        read = std::from_chars(text.data(), end, value);
    else
        read = std::from_chars(text.data(), end, value, base);
    return read.ec == std::errc() && read.ptr == end && !text.empty();
}

}  // namespace

const char* ToString(RunResult result) {
    switch (result) {
        case RunResult::Victory:
            return "Victory";
        case RunResult::Defeat:
            return "Defeat";
        case RunResult::Unfinished:
            return "Unfinished";
    }
    return "?";
}

std::string RunOutcome::ToCsv() const {
    // Decimals are rounded here, so 12.3456 s comes back as 12.346; the digest, 16 hex digits with
    // leading zeros, comes back exactly.
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, "%.3f,%d,%.4f,%.2f,%lld,%016llx", battleSeconds, reinforcementsLeft,
                  static_cast<double>(progress), stalledUnitSeconds, static_cast<long long>(frames),
                  static_cast<unsigned long long>(digest));
    return std::to_string(stage) + "," + std::to_string(seed) + "," + unit + "," + ToString(result) + "," + numbers;
}

std::optional<RunOutcome> RunOutcome::FromCsv(std::string_view line) {
    const std::vector<std::string_view> fields = Split(line);
    // The unit is written without quotes, so a comma in its name would make eleven fields and the
    // line would be refused.
    if (fields.size() != 10)
        return std::nullopt;
    RunOutcome outcome;
    outcome.unit = std::string(fields[2]);
    bool known = false;
    for (RunResult result : {RunResult::Victory, RunResult::Defeat, RunResult::Unfinished})
        if (fields[3] == ToString(result)) {
            outcome.result = result;
            known = true;
        }
    if (!known || !Read(fields[0], outcome.stage) || !Read(fields[1], outcome.seed) ||
        !Read(fields[4], outcome.battleSeconds) || !Read(fields[5], outcome.reinforcementsLeft) ||
        !Read(fields[6], outcome.progress) || !Read(fields[7], outcome.stalledUnitSeconds) ||
        !Read(fields[8], outcome.frames) || !Read(fields[9], outcome.digest, 16))
        return std::nullopt;
    return outcome;
}

}  // namespace karvold_app
