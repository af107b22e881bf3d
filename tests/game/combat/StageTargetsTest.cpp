#include "game/combat/StageTargets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace Project_Karvold::testing {
namespace {

// A field of objects scattered over a castle's width and packed round its middle, a few of them out of play, looked at
// from inside and beyond it after they have walked a little since the grid was taken.
class StageTargetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(-100, 100);
        for (int i = 0; i < 400; ++i) {
            engine::SceneObject& object = engine.world().CreateSceneObject("Object");
            object.transform().SetPosition({across(random), i % 5 == 0 ? 4.0f : 0.0f, across(random)});
            targets.Add(object.AddComponent<BattleObject>());
            all.push_back(&object);
        }
        // And a packed fight round the middle.
        std::uniform_real_distribution<float> near(-20, 20);
        for (int i = 0; i < 600; ++i) {
            engine::SceneObject& object = engine.world().CreateSceneObject("Fighter");
            object.transform().SetPosition({near(random), 0, near(random)});
            targets.Add(object.AddComponent<BattleObject>());
            all.push_back(&object);
        }
        for (std::size_t i = 3; i < all.size(); i += 11)
            all[i]->SetActive(false);
    }

    // Everyone walks `most` towards `point` after the grid was taken: those just beyond a look's reach then are
    // within it now.
    void WalkTowards(engine::Vector3 point, float most) {
        for (engine::SceneObject* object : all) {
            const engine::Vector3 at = object->transform().position();
            const float apart = std::hypot(point.x - at.x, point.z - at.z);
            if (apart > most)
                object->transform().SetPosition(
                    at + engine::Vector3{(point.x - at.x) / apart * most, 0, (point.z - at.z) / apart * most});
        }
    }

    engine::Vector3 At(std::size_t i) const { return targets.At(i)->transform().position(); }

    engine::Engine engine;
    StageTargets targets;
    std::vector<engine::SceneObject*> all;
    std::vector<std::size_t> found;
};

// Every seventh is ranked out, every third ranks 10 m worse: what a walk over all of them in order of rank, distance
// and number tries, from the first on, until one is taken.
TEST_F(StageTargetsTest, TriesThemInTheOrderOfAWalkOverAllOfThem) {
    const auto rankOf = [](std::size_t i, float distance) -> std::optional<float> {
        if (i % 7 == 0)
            return std::nullopt;
        return i % 3 == 0 ? distance + 10 : distance;
    };
    struct Case {
        engine::Vector3 from;
        std::size_t rejected;  // tried and refused before one is taken
    };
    // Looks from a little off the middle end just short of some cell's edge, where only the widening by DRIFT reaches
    // those who have walked in since.
    const Case cases[] = {
        {.from = {0, 0, 0}, .rejected = 0},          {.from = {3.9f, 0, 3.9f}, .rejected = 150},
        {.from = {-2.1f, 0, 1.3f}, .rejected = 150}, {.from = {0.9f, 0, -3.3f}, .rejected = 300},
        {.from = {0, 0, 0}, .rejected = 40},         {.from = {95, 0, -95}, .rejected = 5},
        {.from = {180, 0, 20}, .rejected = 3},       {.from = {-40, 0, 300}, .rejected = 120},
        {.from = {10, 0, 10}, .rejected = 1000},  // none taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from.x << ", " << c.from.z << " refusing " << c.rejected);
        targets.Near({}, 1, found);  // the grid taken where they stand now
        WalkTowards(c.from, StageTargets::DRIFT * 0.95f);

        std::vector<std::tuple<float, float, std::size_t>> walk;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (!targets.InPlay(i))
                continue;
            const float distance = engine::Vector3::Distance(c.from, At(i));
            if (const std::optional<float> rank = rankOf(i, distance))
                walk.emplace_back(*rank, distance, i);
        }
        std::sort(walk.begin(), walk.end());

        std::vector<std::size_t> tried;
        const std::optional<std::size_t> taken = targets.FirstTaken(c.from, rankOf, [&](std::size_t i, float) {
            tried.push_back(i);
            return tried.size() > c.rejected;
        });
        const std::size_t expected = std::min(walk.size(), c.rejected + 1);
        ASSERT_EQ(tried.size(), expected);
        for (std::size_t k = 0; k < expected; ++k)
            EXPECT_EQ(tried[k], std::get<2>(walk[k])) << "try " << k;
        EXPECT_EQ(taken.has_value(), c.rejected < walk.size());
        targets.Moved();
    }
}

// All in play within the range, whatever their height, ascending; none out of play.
TEST_F(StageTargetsTest, NearFindsAllInPlayWithinTheRangeInTheirOrder) {
    const engine::Vector3 froms[] = {{0, 0, 0}, {-99, 0, 99}, {112, 0, 0}, {0, 0, -130}};
    for (const engine::Vector3 from : froms) {
        SCOPED_TRACE(::testing::Message() << from.x << ", " << from.z);
        targets.Near({}, 1, found);
        WalkTowards(from, StageTargets::DRIFT * 0.95f);
        targets.Near(from, 10, found);
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
        EXPECT_TRUE(std::all_of(found.begin(), found.end(), [&](std::size_t i) { return targets.InPlay(i); }));
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (targets.InPlay(i) && engine::Vector3::Distance(from, At(i)) <= 10) {
                EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i)) << "missed " << i;
            }
        }
        targets.Moved();
    }
}

}  // namespace
}  // namespace Project_Karvold::testing
