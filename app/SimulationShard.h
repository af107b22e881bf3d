#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace karvold_app {

// The index-th of count equal slices of a simulation's runs, from 1: machines that play one slice each play every
// run once between them.
struct Shard {
    int index = 1;
    int count = 1;
};

// "K/N" with 1 <= K <= N; nullopt for anything else.
std::optional<Shard> ParseShard(std::string_view text);

// Job indices [begin, end) of a shard. Jobs are the simulation's (stage, run) pairs stage by stage, run by run, so
// job i is run i % runs of stage first + i / runs; slices differ in size by one job at most.
struct JobSlice {
    std::int64_t begin = 0;
    std::int64_t end = 0;
};
JobSlice ShardJobs(std::int64_t totalJobs, Shard shard);

}  // namespace karvold_app
