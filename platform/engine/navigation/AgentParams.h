#pragma once

namespace engine {

// How hard an agent works to steer clear of other agents' predicted movement; None leaves only the push-apart. An
// agent packed in a crowd steers no harder than Low, whatever its quality.
enum class AvoidanceQuality { None, Low, Medium, Good, High };

struct AgentParams {
    float radius = 0.4f;
    float height = 2.0f;
    float speed = 3.5f;         // metres per second at full pace
    float acceleration = 8.0f;  // metres per second squared, also used to brake
    // The agent stops once it is this close to its destination; it still eases in over the last two radii.
    float stoppingDistance = 0.0f;
    // How strongly a walking agent steers away from neighbours within twelve radii. Off by default: avoidance
    // already keeps agents from running into each other, and separation keeps a group spread out, so that the
    // agents at its edge may never come within their stopping distance.
    float separationWeight = 0.0f;
    AvoidanceQuality avoidance = AvoidanceQuality::Good;
};

}  // namespace engine
