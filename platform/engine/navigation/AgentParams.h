#pragma once

namespace engine {

// Whether an agent steps aside for what stands in its way or comes the other way; None leaves only the push-apart.
// The crowd steers every other quality alike: they stay so that content written for finer steering still loads.
enum class AvoidanceQuality { None, Low, Medium, Good, High };

// Every number must be finite, within the limit written beside it; the navigation world and the agent check them
// where they enter (ArgumentError).
struct AgentParams {
    float radius = 0.4f;        // metres, greater than zero; a NavAgent starts at 0.5
    float height = 2.0f;        // metres, greater than zero
    float speed = 3.5f;         // metres per second at full pace, not negative
    float acceleration = 8.0f;  // metres per second squared, also used to brake, not negative
    // Degrees a second the agent's object turns towards where it walks, 120 unless set, not negative. The crowd
    // steers without it: only the NavAgent reads it, when it turns its object.
    float angularSpeed = 120.0f;
    // The agent stops once it is this close to its destination; it still eases in over the last two radii. Not
    // negative.
    float stoppingDistance = 0.0f;
    // How strongly a walking agent steers away from neighbours within twelve radii; not negative. Off by default:
    // avoidance already keeps agents from running into each other, and separation keeps a group spread out, so that
    // the agents at its edge may never come within their stopping distance.
    float separationWeight = 0.0f;
    AvoidanceQuality avoidance = AvoidanceQuality::Good;
};

}  // namespace engine
