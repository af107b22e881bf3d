#include "app/SimulationShard.h"

#include <charconv>
#include <system_error>

namespace karvold_app {

namespace {

bool ReadCount(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty() && text.front() != '-' && value >= 1;
}

}  // namespace

std::optional<Shard> ParseShard(std::string_view text) {
    const std::size_t slash = text.find('/');
    Shard shard;
    if (slash == std::string_view::npos || !ReadCount(text.substr(0, slash), shard.index) ||
        !ReadCount(text.substr(slash + 1), shard.count) || shard.index > shard.count)
        return std::nullopt;
    return shard;
}

JobSlice ShardJobs(std::int64_t totalJobs, Shard shard) {
    // Products stay far inside 64 bits: jobs are bounded by stages times --runs, shards by an int.
    return {totalJobs * (shard.index - 1) / shard.count, totalJobs * shard.index / shard.count};
}

}  // namespace karvold_app
