/*
 * Checks that a NavAgent walks its object over the navigation mesh, and what becomes of the walk
 * when the agent is stopped, switched off, warped, moved by other code or given new settings. Most
 * tests follow one order on the shared NavScene fixture: Activate puts up a stage's mesh, Agent
 * places a unit, SetDestination starts it, and RunSeconds, RunUntil or RunFrame step the engine
 * before the object's transform is compared with the goal. One test makes its agent before the
 * mesh, because a destination given that early has to be kept. RunUntil yields a frame count above
 * zero on arrival, which the tests assert.
 */
#include "platform/engine/navigation/NavAgent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/content/FieldReader.h"
#include "tests/platform/engine/navigation/NavScene.h"
#include "tests/support/CaseNames.h"

namespace engine::navscene {
namespace {

using NavAgentTest = NavScene;

// The wall stands across the straight line from x = -5 to x = 5, so the agent can arrive only by
// rounding one of its ends near z = 10 or z = -10. The test accepts either end, which is why it
// compares absolute values of z.
TEST_F(NavAgentTest, WalksRoundAWallAndArrives) {
    Activate(StageWithWall());
    NavAgent& agent = Agent("Unit", {-5, 0, 0});
    const Vector3 goal{5, 0, 0};
    ASSERT_TRUE(agent.SetDestination(goal));
    Transform& t = agent.transform();

    std::vector<Vector3> track;
    // The second callback samples the walk while it runs, so the checks after it can look at the
    // route and not just at where it ended.
    const int frames = RunUntil([&] { return agent.hasArrived(); }, 1000,
                                [&] {
                                    const Vector3 p = t.position();
                                    // A fatal assertion leaves only this callback, not the test. A
                                    // frame inside the wall is therefore reported and kept out of
                                    // the track, and the test body goes on.
                                    ASSERT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.z) < 10) << "went through the wall";
                                    track.push_back(p);
                                });

    ASSERT_GT(frames, 0) << "did not arrive";
    // This is a lower bound on the time. Two legs of hypot(5, 10) = 11.18 m make 22.36 m, which at
    // 3.5 m/s takes about 6.4 s, so a quicker arrival means the agent cut through or went too
    // fast.
    EXPECT_GT(frames * kStep, 2 * std::hypot(5.0f, 10.0f) / agent.params().speed) << "about 22 m round the wall's end";
    EXPECT_LT(Apart(t.position(), goal), 0.1f) << "the object is where the agent stands";
    EXPECT_NEAR(t.position().y, 0, 0.1f);
    EXPECT_GT(std::abs(track[track.size() / 2].z), 10) << "half way it rounds an end of the wall";
    // Takes the direction from the last 25 samples, as the difference between two neighbouring
    // frames would be small and noisy near the goal. The index needs a track of at least 25
    // entries, because the unsigned subtraction would wrap on a shorter one.
    const Vector3 lastLeg = (track.back() - track[track.size() - 25]).Normalized();
    // A dot product of 0.95 between unit vectors allows about 18 degrees between them.
    EXPECT_GT(Vector3::Dot(t.forward(), lastLeg), 0.95f) << "faces the way it walked in";
    RunSeconds(0.5f);
    EXPECT_LT(Apart(t.position(), goal), 0.1f) << "an arrived agent stands";
}

// One turning rate and the heading the object starts with. The goal lies at about 177 degrees, so
// the cases turn by roughly 177 and 147 degrees and a quarter turn, each far more than one frame's
// worth.
struct TurnCase {
    float angularSpeed;
    float startHeading;  // degrees
    // GoogleTest finds this through argument-dependent lookup and prints the case with it, in
    // place of the raw bytes of the struct.
    friend void PrintTo(const TurnCase& c, std::ostream* os) {
        *os << c.angularSpeed << " degrees a second from heading " << c.startHeading;
    }
};

class NavAgentTurn : public NavScene, public ::testing::WithParamInterface<TurnCase> {};

// Records the largest turn made in any one frame and holds it against the angular speed from both
// sides: never above the limit, yet close to it at least once. An agent that snapped round would
// fail the first check, and one that turned sluggishly the second.
TEST_P(NavAgentTurn, FacesItsVelocityAtItsAngularSpeed) {
    const TurnCase c = GetParam();
    Activate(FlatStage());
    NavAgent& agent = Agent("Unit", {0, 0, 8});
    AgentParams params = agent.params();
    params.angularSpeed = c.angularSpeed;
    agent.SetParams(params);
    Transform& t = agent.transform();
    // The heading is set before the walk begins, so the turn has to start from the case's heading.
    t.SetRotation(Quaternion::Euler({0, c.startHeading, 0}));
    const Vector3 goal{1, 0, -10};  // nearly straight behind
    // The walk is about 18 m long and takes some 5 s at 3.5 m/s. Even 177 degrees at 90 degrees a
    // second need only about 2 s, so the turn is over well before the final facing check.
    ASSERT_TRUE(agent.SetDestination(goal));

    float heading = HeadingOf(t);
    float mostTurned = 0;
    RunUntil([&] { return agent.hasArrived(); }, 1000,
             [&] {
                 // The remainder brings the difference into -180 to 180 degrees. A step from 179
                 // to -179 thus counts as 2 degrees, not 358, and crossing the seam does not look
                 // like a spin.
                 mostTurned = std::max(mostTurned, std::abs(std::remainder(HeadingOf(t) - heading, 360.0f)));
                 heading = HeadingOf(t);
                 ASSERT_GT(t.up().y, 0.999f) << "turns about the vertical axis only";
             });

    ASSERT_TRUE(agent.hasArrived());
    // The small allowance, a hundredth of a degree, covers rounding when the heading is read back
    // from the rotation.
    EXPECT_LE(mostTurned, c.angularSpeed * kStep + 1e-2f);
    EXPECT_GT(mostTurned, c.angularSpeed * kStep * 0.9f) << "it had a long way to turn, at full rate";
    const Vector3 walked = (goal - Vector3{0, 0, 8}).Normalized();
    EXPECT_GT(Vector3::Dot(t.forward(), walked), 0.99f) << "faces the way it walked";
}

INSTANTIATE_TEST_SUITE_P(AngularSpeeds, NavAgentTurn,
                         ::testing::Values(TurnCase{90, 0}, TurnCase{120, 30}, TurnCase{360, -90}),
                         [](const auto& info) {
                             // The name is built from the angular speed alone, for example
                             // Degrees90PerSecond. GoogleTest needs unique names within a suite,
                             // so a second case with the same speed would need its heading in the
                             // name too.
                             return "Degrees" + std::to_string(static_cast<int>(info.param.angularSpeed)) + "PerSecond";
                         });

// --- Leaving and re-entering the crowd ----------------------------------------------------------------------

struct SwitchCase {
    const char* name;
    KARVOLD_CASE_PRINTS_NAME(SwitchCase)
    std::function<void(NavAgent&, bool on)> turn;
};

class NavAgentSwitch : public NavScene, public ::testing::WithParamInterface<SwitchCase> {};

// Runs the same story for both ways of switching an agent off. The second agent stays in
// throughout, so the counts show that exactly one has left and that the neighbour is undisturbed.
TEST_P(NavAgentSwitch, LeavesTheCrowdWhileOffAndReentersWhereItsObjectIs) {
    Activate(FlatStage());
    NavAgent& agent = Agent("Unit", {-10, 0, 0});
    NavAgent& other = Agent("Other", {-10, 0, 5});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    RunSeconds(1);
    // The agent must be under way here, or the zero velocity and the lost destination checked
    // below would prove nothing.
    ASSERT_GT(agent.velocity().Magnitude(), 1);

    GetParam().turn(agent, false);
    EXPECT_FALSE(agent.isInCrowd());
    EXPECT_FALSE(agent.isOnMesh());
    // The count kept by the navigation system and the one in the world beneath it must drop
    // together, otherwise an agent would linger in the simulation without an owner.
    EXPECT_EQ(navigation().agentCount(), 1u);
    EXPECT_EQ(navigation().navWorld().AgentCount(), 1);
    EXPECT_EQ(agent.velocity(), Vector3{});
    EXPECT_FALSE(agent.hasDestination()) << "leaving the crowd ends the walk";
    const Vector3 elsewhere{3, 0, 8};
    // The object is moved while its agent is out. Re-entering must take up this place and not the
    // one the agent left from.
    agent.transform().SetPosition(elsewhere);
    RunSeconds(0.5f);
    EXPECT_EQ(agent.transform().position(), elsewhere) << "nothing moves an agent out of the crowd";

    GetParam().turn(agent, true);
    ASSERT_TRUE(agent.isOnMesh());
    EXPECT_EQ(navigation().agentCount(), 2u);
    NavPath path;
    // The path starts where the agent stands, so its first corner shows the re-entry position
    // before a frame has had the chance to move anything.
    ASSERT_TRUE(agent.CalculatePath({3, 0, -8}, path));
    EXPECT_LT(Apart(path.corners.front(), elsewhere), 0.05f) << "re-entered where its object is";
    // The earlier goal at {10, 0, 0} must not come back with the agent. If it did, half a second
    // would carry the object well beyond the 5 cm allowed.
    RunSeconds(0.5f);
    EXPECT_LT(Apart(agent.transform().position(), elsewhere), 0.05f) << "and stands there";
    EXPECT_TRUE(other.isOnMesh());

    ASSERT_TRUE(agent.SetDestination({3, 0, -8}));
    EXPECT_GT(RunUntil([&] { return agent.hasArrived(); }, 500), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NavAgentSwitch,
    ::testing::Values(SwitchCase{"DisableComponent", [](NavAgent& a, bool on) { a.SetEnabled(on); }},
                      SwitchCase{"DeactivateObject", [](NavAgent& a, bool on) { a.sceneObject().SetActive(on); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Stopping is a pause and not a cancellation: the destination survives it, and clearing the flag
// is enough to walk on without a new SetDestination.
TEST_F(NavAgentTest, StopKeepsTheDestinationAndResumeWalksOn) {
    Activate(FlatStage());
    NavAgent& agent = Agent("Unit", {-10, 0, 0});
    const Vector3 goal{10, 0, 0};
    ASSERT_TRUE(agent.SetDestination(goal));
    RunSeconds(1);

    agent.SetIsStopped(true);
    EXPECT_TRUE(agent.isStopped());
    RunSeconds(1);  // braking from 3.5 m/s at 8 m/s^2 takes under half a second
    // Taken only after the braking second, so the slide to a halt is not counted as movement by
    // the comparison that follows.
    const Vector3 halted = agent.transform().position();
    EXPECT_LT(agent.velocity().Magnitude(), 0.05f);
    RunSeconds(1);
    EXPECT_LT(Apart(agent.transform().position(), halted), 0.01f) << "a stopped agent stands";
    EXPECT_EQ(agent.destination(), goal);

    agent.SetIsStopped(false);
    ASSERT_GT(RunUntil([&] { return agent.hasArrived(); }, 500), 0);
    EXPECT_LT(Apart(agent.transform().position(), goal), 0.1f);

    // A destination given while stopped waits for the start.
    const Vector3 back{-5, 0, 5};
    agent.SetIsStopped(true);
    // The destination is accepted while stopped, so the return value tells that the goal is
    // reachable and not that the agent is moving.
    ASSERT_TRUE(agent.SetDestination(back));
    RunSeconds(1);
    EXPECT_LT(Apart(agent.transform().position(), goal), 0.1f);
    agent.SetIsStopped(false);
    ASSERT_GT(RunUntil([&] { return agent.hasArrived(); }, 500), 0);
    // Checking the place as well as the arrival makes sure hasArrived speaks of the new goal and
    // is not left over from the first walk.
    EXPECT_LT(Apart(agent.transform().position(), back), 0.1f);
}

// The stopped flag belongs to the agent and not to its membership of the crowd, so it must be
// applied again on re-entry. The destination, by contrast, is dropped on leaving, which is why a
// new one is given here.
TEST_F(NavAgentTest, StoppedFlagOutlivesLeavingTheCrowd) {
    Activate(FlatStage());
    NavAgent& agent = Agent("Unit", {-10, 0, 0});
    agent.SetIsStopped(true);
    agent.SetEnabled(false);
    agent.SetEnabled(true);
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    RunSeconds(1);
    EXPECT_TRUE(agent.isStopped());
    EXPECT_LT(Apart(agent.transform().position(), {-10, 0, 0}), 0.01f);
}

// Being in the crowd and being on the mesh are separate states: an enabled agent is in the crowd
// at once, but stands on the mesh only after Activate. SetDestination returns false in between and
// still remembers the goal.
TEST_F(NavAgentTest, DestinationGivenBeforeTheMeshIsWalkedToOnceItIsBuilt) {
    NavAgent& agent = Agent("Unit", {-5, 0, 0});
    const Vector3 goal{5, 0, 0};
    EXPECT_FALSE(agent.SetDestination(goal)) << "no mesh to walk on yet";
    EXPECT_TRUE(agent.isInCrowd());
    EXPECT_FALSE(agent.isOnMesh());
    EXPECT_TRUE(agent.hasDestination());
    EXPECT_EQ(agent.destination(), goal);
    // The game places its units before the stage is up.
    const Vector3 start{-6, 0, 3};
    agent.transform().SetPosition(start);
    RunSeconds(0.5f);
    EXPECT_EQ(agent.transform().position(), start);

    Activate(StageWithWall());
    // Checked before a frame runs, as building the mesh must itself place the waiting agent.
    EXPECT_TRUE(agent.isOnMesh());
    engine.RunFrame();
    // The agent was made at {-5, 0, 0} and its object moved to {-6, 0, 3}, about 3.2 m away. A
    // limit of 0.2 m tells the two apart and still leaves room for one frame of walking.
    EXPECT_LT(Apart(agent.transform().position(), start), 0.2f) << "it starts where its object was put";
    EXPECT_GT(RunUntil([&] { return agent.hasArrived(); }, 1000), 0);
    EXPECT_LT(Apart(agent.transform().position(), goal), 0.1f);
}

// A goal given while the agent is off is kept for its return, unlike one it already held when it
// was switched off, which is lost.
TEST_F(NavAgentTest, DestinationGivenWhileDisabledIsWalkedToWhenEnabled) {
    Activate(FlatStage());
    NavAgent& agent = Agent("Unit", {-5, 0, 0});
    agent.SetEnabled(false);
    const Vector3 goal{5, 0, 2};
    EXPECT_FALSE(agent.SetDestination(goal));
    agent.SetEnabled(true);
    EXPECT_GT(RunUntil([&] { return agent.hasArrived(); }, 500), 0);
    EXPECT_LT(Apart(agent.transform().position(), goal), 0.1f);
}

// Here false means refused, and the old goal stays. Without a mesh or while disabled, false means
// put off, and the new goal is stored. A caller that has to know which it was can compare
// destination() with what it asked for.
TEST_F(NavAgentTest, DestinationOffTheMeshIsRefusedAndTheWalkGoesOn) {
    Activate(FlatStage());
    NavAgent& agent = Agent("Unit", {-5, 0, 0});
    const Vector3 goal{5, 0, 0};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_FALSE(agent.SetDestination({100, 0, 0}));
    // A coordinate that is not a number must be turned away before it replaces the goal, since it
    // would spoil every distance computed from it.
    EXPECT_FALSE(agent.SetDestination({NAN, 0, 0}));
    EXPECT_EQ(agent.destination(), goal);
    EXPECT_GT(RunUntil([&] { return agent.hasArrived(); }, 500), 0);
}

TEST_F(NavAgentTest, WarpMovesAgentAndObjectAtOnce) {
    Activate(FlatStage());
    NavAgent& agent = Agent("Unit", {-10, 0, 0});
    const Vector3 goal{10, 0, 0};
    ASSERT_TRUE(agent.SetDestination(goal));
    RunSeconds(0.5f);

    const Vector3 to{0, 0, 10};
    ASSERT_TRUE(agent.Warp(to));
    // No frame runs between the warp and this check, so Warp itself has to move the object as well
    // as the agent.
    EXPECT_LT(Apart(agent.transform().position(), to), 0.01f);
    EXPECT_NEAR(agent.transform().position().y, 0, 0.1f) << "stood on the mesh";
    const Vector3 before = agent.transform().position();
    EXPECT_FALSE(agent.Warp({100, 0, 100}));
    // Compared exactly: a refused warp must leave the object untouched, not put it back on the
    // nearest piece of mesh.
    EXPECT_EQ(agent.transform().position(), before);

    EXPECT_EQ(agent.destination(), goal) << "warping keeps the destination";
    ASSERT_GT(RunUntil([&] { return agent.hasArrived(); }, 500), 0);
    EXPECT_LT(Apart(agent.transform().position(), goal), 0.1f);

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.Warp(to)) << "an agent out of the crowd has nothing to warp";
}

// The object's transform wins over the crowd's own position when other code has written to it.
TEST_F(NavAgentTest, FollowsItsObjectWhenOtherCodeMovesIt) {
    Activate(FlatStage());
    NavAgent& agent = Agent("Unit", {-10, 0, 0});
    const Vector3 goal{10, 0, 0};
    ASSERT_TRUE(agent.SetDestination(goal));
    RunSeconds(0.5f);

    const Vector3 moved{0, 0, -10};
    agent.transform().SetPosition(moved);
    engine.RunFrame();
    // After half a second the agent is near {-9, 0, 0}, some 13 m from the new place. Had the
    // crowd's position been written back, the object would be there; instead it may be at most one
    // frame's walk from where it was put.
    EXPECT_LT(Apart(agent.transform().position(), moved), agent.params().speed * kStep + 0.01f)
        << "walked on from where it was put, not from where it was";
    ASSERT_GT(RunUntil([&] { return agent.hasArrived(); }, 500), 0);
    EXPECT_LT(Apart(agent.transform().position(), goal), 0.1f);
}

// --- Paths --------------------------------------------------------------------------------------------------

struct PathCase {
    const char* name;
    KARVOLD_CASE_PRINTS_NAME(PathCase)
    Vector3 target;
    // Partial means a path that ends short of the target; it still counts as an answer, and only
    // Invalid makes CalculatePath return false.
    PathStatus status;
    // A lower bound only, because the number of corners on the way round an obstacle depends on
    // how the mesh was cut up.
    std::size_t minCorners;
};

class NavAgentPath : public NavScene, public ::testing::WithParamInterface<PathCase> {};

TEST_P(NavAgentPath, AnswersFromTheAgentsPositionWithoutMovingIt) {
    const PathCase& c = GetParam();
    Activate(StageWithWall());
    NavAgent& agent = Agent("Unit", {-5, 0, 0});
    // One frame passes before the position is noted, so the exact comparison at the end shows only
    // what the query and the frame after it changed.
    engine.RunFrame();
    const Vector3 at = agent.transform().position();

    NavPath path;
    EXPECT_EQ(agent.CalculatePath(c.target, path), c.status != PathStatus::Invalid);
    EXPECT_EQ(path.status, c.status);
    EXPECT_GE(path.corners.size(), c.minCorners);
    // An invalid path may have no corners, and front() on an empty vector is undefined.
    if (!path.corners.empty()) {
        EXPECT_LT(Apart(path.corners.front(), at), 0.05f);
    }
    engine.RunFrame();
    EXPECT_EQ(agent.transform().position(), at);
    EXPECT_FALSE(agent.hasDestination());
}

// A straight path has two corners, its start and its end, while the way round the wall needs at
// least one more to turn at.
INSTANTIATE_TEST_SUITE_P(
    Targets, NavAgentPath,
    ::testing::Values(PathCase{"RoundTheWall", {5, 0, 0}, PathStatus::Complete, 3},
                      PathCase{"OnTheSameSide", {-5, 0, 5}, PathStatus::Complete, 2},
                      // The wall's top is too narrow to stand on: the path ends beside it, too far away.
                      PathCase{"OnTopOfTheWall", {0, 3, 0}, PathStatus::Partial, 2},
                      PathCase{"OffTheMesh", {100, 0, 0}, PathStatus::Invalid, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A disabled agent has no place in the crowd, so the path must start from its object, here moved 7
// m along x from where the agent was made.
TEST_F(NavAgentTest, PathOfADisabledAgentStartsAtItsObject) {
    Activate(FlatStage());
    NavAgent& agent = Agent("Unit", {-5, 0, 0});
    agent.SetEnabled(false);
    agent.transform().SetPosition({2, 0, 2});
    NavPath path;
    ASSERT_TRUE(agent.CalculatePath({5, 0, 5}, path));
    EXPECT_EQ(path.status, PathStatus::Complete);
    EXPECT_LT(Apart(path.corners.front(), {2, 0, 2}), 0.05f);
}

// --- Settings -----------------------------------------------------------------------------------------------

TEST_F(NavAgentTest, SettingsReachTheCrowd) {
    Activate(FlatStage());
    NavAgent& agent = Agent("Unit", {-15, 0, 0});
    ASSERT_TRUE(agent.SetDestination({15, 0, 0}));
    AgentParams params = agent.params();
    params.speed = 1.5f;
    agent.SetParams(params);
    RunSeconds(1);
    // At 8 m/s^2 the agent reaches 1.5 m/s in about 0.2 s, so after a second it walks at the new
    // speed.
    EXPECT_NEAR(agent.velocity().Magnitude(), 1.5f, 0.05f);

    const Vector3 goal{-10, 0, 0};
    params.speed = 3.5f;
    params.stoppingDistance = 2;
    agent.SetParams(params);
    // The slow second took the agent only to about x = -13.6. The new goal is thus some 3.6 m
    // ahead, beyond the stopping distance of 2 m, and there is still a walk to make.
    ASSERT_TRUE(agent.SetDestination(goal));
    ASSERT_GT(RunUntil([&] { return agent.hasArrived(); }, 500), 0);
    RunSeconds(1);
    const float left = Apart(agent.transform().position(), goal);
    EXPECT_LE(left, 2.0f);
    // Braking from 3.5 m/s at 8 m/s^2 takes about 0.77 m. Even an agent that began to brake only
    // at 2 m would stand at about 1.2 m, so less than 1 m means the distance was ignored.
    EXPECT_GE(left, 1.0f) << "stopped short, at its stopping distance";
}

// Compares field by field, so that a failure names the setting that differs. A field added to
// AgentParams has to be added here too, or the tests below will not notice it.
void ExpectSameParams(const AgentParams& actual, const AgentParams& expected) {
    EXPECT_EQ(actual.radius, expected.radius);
    EXPECT_EQ(actual.height, expected.height);
    EXPECT_EQ(actual.speed, expected.speed);
    EXPECT_EQ(actual.acceleration, expected.acceleration);
    EXPECT_EQ(actual.angularSpeed, expected.angularSpeed);
    EXPECT_EQ(actual.stoppingDistance, expected.stoppingDistance);
    EXPECT_EQ(actual.separationWeight, expected.separationWeight);
    EXPECT_EQ(actual.avoidance, expected.avoidance);
}

// SetParams takes all the settings or none. Values that are not finite are refused with the same
// messages as negative ones, so NAN and INFINITY appear among the cases.
TEST_F(NavAgentTest, BadSettingsAreRejectedAndChangeNothing) {
    struct BadSetting {
        const char* name;
        std::function<void(AgentParams&)> spoil;
        const char* message;
    };
    const BadSetting settings[] = {
        {.name = "speed",
         .spoil = [](AgentParams& p) { p.speed = -1; },
         .message = "Agent speed must not be negative."},
        {.name = "acceleration",
         .spoil = [](AgentParams& p) { p.acceleration = NAN; },
         .message = "Agent acceleration must not be negative."},
        {.name = "angular speed",
         .spoil = [](AgentParams& p) { p.angularSpeed = -5; },
         .message = "Agent angular speed must not be negative."},
        {.name = "radius",
         .spoil = [](AgentParams& p) { p.radius = 0; },
         .message = "Agent radius must be greater than zero."},
        {.name = "height",
         .spoil = [](AgentParams& p) { p.height = -2; },
         .message = "Agent height must be greater than zero."},
        {.name = "stopping distance",
         .spoil = [](AgentParams& p) { p.stoppingDistance = -0.1f; },
         .message = "Agent stopping distance must not be negative."},
        {.name = "separation weight",
         .spoil = [](AgentParams& p) { p.separationWeight = INFINITY; },
         .message = "Agent separation weight must not be negative."},
        // The good values beside a bad one must not get through either.
        {.name = "good speed and avoidance with a bad angular speed",
         .spoil =
             [](AgentParams& p) {
                 // Speed and avoidance are valid and differ from the defaults. If SetParams stored
                 // fields as it checked them, these two would slip in before the angular speed is
                 // refused.
                 p.speed = 1;
                 p.avoidance = AvoidanceQuality::None;
                 p.angularSpeed = INFINITY;
             },
         .message = "Agent angular speed must not be negative."},
    };
    Activate(FlatStage());
    NavAgent& agent = Agent("Unit", {0, 0, 0});
    // Both states are tried because the settings must be checked whether or not there is a crowd
    // agent to hand them to.
    for (bool inCrowd : {true, false}) {
        agent.SetEnabled(inCrowd);
        for (const BadSetting& s : settings) {
            SCOPED_TRACE(std::string(s.name) + (inCrowd ? " in the crowd" : " out of it"));
            const AgentParams before = agent.params();
            AgentParams bad = before;
            s.spoil(bad);
            // Caught by hand because the message and the parameter name are checked, which
            // EXPECT_THROW alone cannot do.
            try {
                agent.SetParams(bad);
                ADD_FAILURE() << "taken";
            } catch (const ArgumentError& e) {
                EXPECT_STREQ(e.what(), s.message);
                EXPECT_EQ(e.ParamName(), "params");
            }
            ExpectSameParams(agent.params(), before);
        }
    }
    // Each round compares only with the settings just before it. These fixed values show that the
    // agent still has its defaults after all sixteen rounds.
    EXPECT_EQ(agent.params().speed, 3.5f);
    EXPECT_EQ(agent.params().radius, 0.5f);
}

TEST_F(NavAgentTest, ContentFieldsSetTheSettings) {
    const TypeInfo* type = TypeRegistry::Instance().Find<NavAgent>();
    ASSERT_NE(type, nullptr);
    // ReadFields needs a resolver, but none of these settings refers to another object. This one
    // answers with a problem, so an unexpected lookup would fail and not pass unseen.
    struct NoReferences : ReferenceResolver {
        Object* Resolve(const Reference&, const ContentError&, std::string& problem) override {
            problem = "no references here";
            return nullptr;
        }
        const TypeRegistry& types() const override { return TypeRegistry::Instance(); }
    } none;
    // Fields left out of an expected value take the defaults of AgentParams. The last case relies
    // on this: height, acceleration and the rest must stay as they were when only speed and radius
    // are given.
    const struct {
        const char* name;
        const char* fields;
        AgentParams expected;
    } cases[] = {
        {.name = "none: the agent's own defaults",
         .fields = "{}",
         .expected = {.radius = 0.5f, .height = 2, .speed = 3.5f, .acceleration = 8, .angularSpeed = 120}},
        {.name = "every one",
         .fields = R"({"_speed": 3.0, "_acceleration": 6, "_angularSpeed": 90, "_radius": 0.4, "_height": 1.8,
                      "_stoppingDistance": 0.25, "_avoidance": "Low"})",
         .expected = {.radius = 0.4f,
                      .height = 1.8f,
                      .speed = 3,
                      .acceleration = 6,
                      .angularSpeed = 90,
                      .stoppingDistance = 0.25f,
                      .avoidance = AvoidanceQuality::Low}},
        {.name = "some, the rest left",
         .fields = R"({"_speed": 2.4, "_radius": 0.4})",
         .expected = {.radius = 0.4f, .speed = 2.4f}},
    };
    // Every case gets a new agent, so a field the content leaves out shows the default and not a
    // value read by the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Content is read into objects that are not active yet.
        NavAgent& agent = world.CreateTemplateObject("Unit").AddComponent<NavAgent>();
        ContentErrors errors;
        ReadFields(agent, *type, Json::parse(c.fields), {}, none, errors);
        // The message is built only when the assertion fails, so front() is not reached while the
        // list is empty.
        ASSERT_TRUE(errors.empty()) << errors.front().Text();
        ExpectSameParams(agent.params(), c.expected);
        EXPECT_EQ(agent.stoppingDistance(), c.expected.stoppingDistance);
    }
}

}  // namespace
}  // namespace engine::navscene
