#pragma once

#include <cstdint>

namespace engine {

// Handles to what a NavWorld holds. A handle stays unique for the world's whole life: once its agent or obstacle is
// removed, no later one is given the same value. The default value names nothing.
struct AgentId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(AgentId, AgentId) = default;
};

struct ObstacleId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(ObstacleId, ObstacleId) = default;
};

}  // namespace engine
