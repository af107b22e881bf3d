#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/combat/Arrow.h"
#include "game/data/BattleObject.h"
#include "platform/engine/Curve.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "tests/support/FieldSetter.h"
#include "tests/support/GameContentFixture.h"

namespace Project_Karvold::testing {
namespace {

using testing_support::SetField;

// A parabola over the flight: 0 at both ends, 0.2 at the middle.
engine::Curve Arc() {
    return engine::Curve({{0, 0, 0.8f, 0.8f}, {0.5f, 0.2f, 0, 0}, {1, 0, -0.8f, -0.8f}});
}

float Horizontal(engine::Vector3 a, engine::Vector3 b) {
    // Leaves height out, because climbing and falling along the arc would otherwise count as
    // ground covered.
    return std::hypot(a.x - b.x, a.z - b.z);
}

// One arrow shot from the origin at a marker, 50 frames a second, with every frame's position recorded.
class ArrowTest : public GameContentFixture {
protected:
    void SetUp() override {
        GameContentFixture::SetUp();
        engine.SetTargetFrameRate(50);
        marker = &engine.world().CreateSceneObject("Marker").AddComponent<BattleObject>();
        arrow = &engine.world().CreateSceneObject("Arrow").AddComponent<Arrow>();
        arrow->OnPosition.Subscribe(decltype(Arrow::OnPosition)::HandlerType::Of<&ArrowTest::Arrived>(this));
    }

    void Shoot(engine::Vector3 from, engine::Vector3 to, float speed, engine::Curve curve) {
        SetField(*arrow, "_speed", speed);
        SetField(*arrow, "curve", std::move(curve));
        marker->transform().SetPosition(to);
        arrow->Construct(from, marker);
    }
    void Fly(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame();
            path.push_back(arrow->transform().position());
        }
    }
    void Arrived(engine::Object* sender, const TorvaneInt::EventSystem::EventArgs*) {
        EXPECT_EQ(sender, arrow);
        ++arrivals;
    }

    BattleObject* marker = nullptr;
    Arrow* arrow = nullptr;
    std::vector<engine::Vector3> path;
    int arrivals = 0;
};

TEST_F(ArrowTest, TheArcScalesWithTheLengthOfTheShot) {
    struct Case {
        float length;
        float heightHalfway;
    };
    // The curve is scaled by the length of the shot: 0.2 * 10 = 2 and 0.2 * 5 = 1.
    const Case cases[] = {{.length = 10, .heightHalfway = 2.0f}, {.length = 5, .heightHalfway = 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        path.clear();
        Shoot({0, 0, 0}, {c.length, 0, 0}, 2.0f, Arc());
        // Twice the frames a straight flight needs: 10 units at speed 2 take 5 s or 250 frames,
        // and 500 are run.
        Fly(static_cast<int>(c.length * 50));
        // No frame has to fall exactly on the middle, so the recorded point nearest to it stands
        // in.
        const auto halfway = std::min_element(path.begin(), path.end(), [&](engine::Vector3 a, engine::Vector3 b) {
            return std::fabs(a.x - c.length / 2) < std::fabs(b.x - c.length / 2);
        });
        EXPECT_NEAR(halfway->y, c.heightHalfway, 0.05f);
        const auto top =
            std::max_element(path.begin(), path.end(), [](engine::Vector3 a, engine::Vector3 b) { return a.y < b.y; });
        EXPECT_NEAR(top->y, c.heightHalfway, 0.05f);
    }
}

TEST_F(ArrowTest, AShotFromAWallArcsAboveTheLineDownToItsTarget) {
    const engine::Vector3 destination{8, 0, 0};
    Shoot({0, 3, 0}, destination, 2.0f, Arc());
    // The straight way is about 8.54 long and takes some 4.3 s at speed 2, so six seconds leave
    // room for the ground the arc costs.
    Fly(6 * 50);
    const auto line = [](float x) { return 3.0f - 3.0f * x / 8.0f; };
    for (const engine::Vector3& at : path)
        EXPECT_GE(at.y, line(at.x) - 1e-3f) << "at x " << at.x;
    const auto halfway = std::min_element(path.begin(), path.end(), [](engine::Vector3 a, engine::Vector3 b) {
        return std::fabs(a.x - 4) < std::fabs(b.x - 4);
    });
    // The line is at height 1.5 when x is 4, so the arrow has to be above about 2.5 there.
    EXPECT_GT(halfway->y - line(halfway->x), 1.0f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_LE(engine::Vector3::Distance(path.back(), destination), 0.1f + 1e-5f);
}

TEST_F(ArrowTest, AnArrowCoversAtMostItsSpeedEachSecond) {
    struct Case {
        const char* name;
        engine::Curve curve;
        float atLeast;
    };
    const Case cases[] = {
        {.name = "flat", .curve = engine::Curve::Constant(0, 1, 0), .atLeast = 2.0f - 1e-4f},
        // Each step starts from the raised point, so the arc costs some ground.
        {.name = "arc", .curve = Arc(), .atLeast = 1.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        path.clear();
        Shoot({0, 0, 0}, {20, 0, 0}, 2.0f, c.curve);
        engine::Vector3 last = arrow->transform().position();
        for (int i = 0; i < 50; ++i) {
            Fly(1);
            EXPECT_LE(Horizontal(path.back(), last), 2.0f / 50 + 1e-5f) << "frame " << i;
            last = path.back();
        }
        EXPECT_LE(path.back().x, 2.0f + 1e-4f);
        EXPECT_GE(path.back().x, c.atLeast);
    }
}

TEST_F(ArrowTest, AnArrowArrivesOnceWithinATenthAndNeverPastItsDestination) {
    struct Case {
        const char* name;
        float length;
        float speed;
    };
    // At speed 40 a step is 0.8, so the fourth one would end at 3.2, past the target at 3. The
    // shot of length 0 has no direction to fly in.
    const Case cases[] = {
        {.name = "small steps", .length = 3, .speed = 2},
        {.name = "steps longer than the way left", .length = 3, .speed = 40},
        {.name = "shot at its own launch point", .length = 0, .speed = 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        path.clear();
        arrivals = 0;
        const engine::Vector3 destination{c.length, 0, 0};
        Shoot({0, 0, 0}, destination, c.speed, Arc());
        // The ten extra frames cover rounding down and show the arrow at rest: the cases run 85,
        // 13 and 10 frames.
        Fly(static_cast<int>(c.length / c.speed * 50) + 10);
        EXPECT_EQ(arrivals, 1);
        EXPECT_FALSE(arrow->InFlight());
        for (const engine::Vector3& at : path) {
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
            EXPECT_LE(at.x, destination.x);
        }
        EXPECT_LE(engine::Vector3::Distance(path.back(), destination), 0.1f + 1e-5f);
        EXPECT_EQ(path[path.size() - 2], path.back()) << "an arrived arrow stays where it landed";
    }
}

TEST_F(ArrowTest, AnArrowNeedsATarget) {
    try {
        arrow->Construct({0, 0, 0}, nullptr);
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "target");
    }
    // A refused shot leaves the arrow out of flight.
    EXPECT_FALSE(arrow->InFlight());
}

}  // namespace
}  // namespace Project_Karvold::testing
