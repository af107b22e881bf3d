#pragma once

#include <cstdint>

#include "platform/engine/Handle.h"

namespace engine {

// Handles to what a NavWorld holds: the slot of the agent or obstacle and that slot's generation. A handle stays
// unique for the world's whole life: once its agent or obstacle is removed, no later one is given the same value.
struct NavAgentTag {
    static constexpr const char* kName = "agent";
};
struct NavObstacleTag {
    static constexpr const char* kName = "obstacle";
};

using AgentId = Handle<NavAgentTag, std::uint64_t>;
using ObstacleId = Handle<NavObstacleTag, std::uint64_t>;

}  // namespace engine
