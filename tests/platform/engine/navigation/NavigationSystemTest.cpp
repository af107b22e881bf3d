/*
 * Runs agents through a whole engine and checks what their transforms and the system's counters
 * show. Crossing lines up two facing files with swapped destinations. One test walks them until
 * all have arrived, tracking the closest approach of any pair; another plays the same crossing
 * twice and compares the recorded poses. The last checks that the counts follow components and
 * objects being switched off.
 */
#include "platform/engine/navigation/NavigationSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/engine/navigation/NavScene.h"

namespace engine::navscene {
namespace {

using NavigationSystemTest = NavScene;

// Equality is exact, with no tolerance, so the smallest drift between two runs counts as a
// difference.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    friend bool operator==(const Pose&, const Pose&) = default;
};

// Two files of units walking head on through each other, one pair a lane.
class Crossing : public NavScene {
public:
    static constexpr int kPerSide = 12;

    void SetUp() override {
        NavScene::SetUp();
        Activate(FlatStage());
        for (int i = 0; i < kPerSide; ++i) {
            // Lanes lie 1.5 m apart, from z = -9 to 7.5 for twelve a side.
            const float z = -9.0f + 1.5f * static_cast<float>(i);
            agents.push_back(&Agent("West" + std::to_string(i), {-8, 0, z}));
            agents.back()->SetDestination({8, 0, z});
            agents.push_back(&Agent("East" + std::to_string(i), {8, 0, z}));
            agents.back()->SetDestination({-8, 0, z});
        }
    }

    std::vector<Pose> Poses() const {
        std::vector<Pose> poses;
        for (const NavAgent* a : agents) {
            poses.push_back({a->transform().position(), a->transform().rotation()});
        }
        return poses;
    }

    // Not owned here. West and East alternate by lane, and Poses() keeps this order, so frames
    // compare index by index.
    std::vector<NavAgent*> agents;
};

TEST_F(Crossing, UnitsWalkThroughEachOtherWithoutOverlapping) {
    float closest = 100;
    const int frames = RunUntil(
        [&] {
            for (const NavAgent* a : agents) {
                if (!a->hasArrived()) {
                    return false;
                }
            }
            return true;
        },
        2000,
        [&] {
            for (std::size_t i = 0; i < agents.size(); ++i) {
                // Starting at i + 1 takes each pair once: 276 pairs for 24 units.
                for (std::size_t j = i + 1; j < agents.size(); ++j) {
                    closest =
                        std::min(closest, Apart(agents[i]->transform().position(), agents[j]->transform().position()));
                }
            }
        });
    EXPECT_GT(frames, 0) << "every unit arrived";
    // Two radii apart when touching; the crowd lets them brush a little in a press.
    EXPECT_GT(closest, 0.7f);
}

TEST(NavigationSystemRuns, AreDeterministic) {
    auto run = [] {
        // A fresh engine each time: nothing carries over but the calls made.
        struct Run : Crossing {
            // The fixture is abstract without a test body, so an empty one lets it be created by
            // hand; SetUp and TearDown must then be called explicitly.
            void TestBody() override {}
        } scene;
        scene.SetUp();
        std::vector<std::vector<Pose>> frames;
        for (int i = 0; i < 150; ++i) {
            scene.engine.RunFrame();
            frames.push_back(scene.Poses());
        }
        scene.TearDown();
        return frames;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_TRUE(first[i] == second[i]) << "frame " << i;
    }
    // Two runs in which nobody moved would also match, so this keeps the comparison from passing
    // on nothing.
    EXPECT_FALSE(first.front() == first.back()) << "they walked";
}

TEST_F(NavigationSystemTest, OneSystemPerEngineCountsWhatIsInIt) {
    EXPECT_EQ(&engine.GetSubsystem<NavigationSystem>(), &navigation());
    Yard yard = WalledYard();
    Activate(*yard.stage);
    Agent("A", {0, 0, 0});
    NavAgent& b = Agent("B", {0, 0, 2});
    EXPECT_EQ(navigation().agentCount(), 2u);
    EXPECT_EQ(navigation().obstacleCount(), 1u);
    b.SetEnabled(false);
    yard.gate->SetActive(false);
    // Checked with no frame run since the switch-off, so the counts must drop at once.
    EXPECT_EQ(navigation().agentCount(), 1u);
    EXPECT_EQ(navigation().obstacleCount(), 0u);
    EXPECT_EQ(navigation().navWorld().AgentCount(), 1);
    EXPECT_EQ(navigation().navWorld().ObstacleCount(), 0);
}

}  // namespace
}  // namespace engine::navscene
