#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/navigation/NavWorld.h"

namespace bench {

// What the units' controllers do to the agents at every third fixed step: one that arrived is stopped, and one still
// walking is sent to its destination again.
inline void RefreshOrders(engine::NavWorld& world, const std::vector<engine::AgentId>& agents,
                          const std::vector<engine::Vector3>& goals, int step) {
    if (step % 3 != 0)
        return;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        if (world.HasArrived(agents[i])) {
            world.Stop(agents[i]);
        } else if (!world.IsStopped(agents[i])) {
            world.SetDestination(agents[i], goals[i]);
        }
    }
}

}  // namespace bench
