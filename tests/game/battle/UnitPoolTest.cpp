#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/BattleTypes.h"
#include "game/battle/UnitPool.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/GameContentFixture.h"

namespace Project_Karvold::testing {
namespace {

// The test content's unit folder holds "Swordsman" (name key SWORDSMAN), "SwordsmanVeteran" (name key VETERAN) and
// "Archer" (name key ARCHER).
class UnitPoolTest : public GameContentFixture {
protected:
    void SetUp() override {
        GameContentFixture::SetUp();
        RegisterBattleTypes(engine::TypeRegistry::Instance());
        pool = &engine.world().CreateSceneObject("Pools").AddComponent<UnitPool>();
    }
    std::size_t Clones() const { return pool->transform().children().size(); }

    UnitPool* pool = nullptr;
};

TEST_F(UnitPoolTest, ObtainFindsTheTemplateByObjectNameCloneNameOrNameKeyInAnyCase) {
    struct Case {
        const char* asked;
        const char* templateName;
    };
    const Case cases[] = {
        {.asked = "Swordsman", .templateName = "Swordsman"},
        {.asked = "Swordsman(Clone)", .templateName = "Swordsman"},
        {.asked = "SwordsmanVeteran(Clone)(Clone)", .templateName = "SwordsmanVeteran"},
        {.asked = "vEtErAn", .templateName = "SwordsmanVeteran"},
        {.asked = "Veteran(Clone)", .templateName = "SwordsmanVeteran"},
        {.asked = "swordsman", .templateName = "Swordsman"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        UnitInfo& unit = pool->Obtain(c.asked);
        EXPECT_EQ(unit.name(), std::string(c.templateName) + "(Clone)");
        EXPECT_TRUE(unit.sceneObject().IsActiveInTree());
        EXPECT_EQ(unit.transform().parent(), &pool->transform());
    }
}

TEST_F(UnitPoolTest, ObtainOfANameOfNoTemplateFailsAndMakesNothing) {
    struct Case {
        const char* asked;
        const char* message;
    };
    const Case cases[] = {
        {.asked = "Catapult", .message = "Pool does not support Catapult as Project_Karvold.UnitInfo"},
        {.asked = "Catapult(Clone)", .message = "Pool does not support Catapult as Project_Karvold.UnitInfo"},
        // A name key must match whole, not as the start of one.
        {.asked = "VET", .message = "Pool does not support VET as Project_Karvold.UnitInfo"},
        {.asked = "", .message = "Pool does not support  as Project_Karvold.UnitInfo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        try {
            pool->Obtain(c.asked);
            ADD_FAILURE() << "no error";
        } catch (const engine::InvalidOperationError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // A failed request must not leave a half-made clone under the pool.
    EXPECT_EQ(Clones(), 0u);
}

TEST_F(UnitPoolTest, AnEmptyPoolClonesEachTimeAndAReleasedUnitIsHandedOutAgain) {
    UnitInfo& first = pool->Obtain("Swordsman");
    UnitInfo& second = pool->Obtain("Swordsman");
    EXPECT_NE(&first, &second);
    EXPECT_EQ(Clones(), 2u);

    pool->Release(&first);
    EXPECT_FALSE(first.sceneObject().IsActiveSelf());
    UnitInfo& again = pool->Obtain("Swordsman(Clone)");
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.sceneObject().IsActiveSelf());
    EXPECT_EQ(Clones(), 2u);
}

TEST_F(UnitPoolTest, AnIdleUnitIsHandedOutOnlyForItsOwnTemplate) {
    UnitInfo& veteran = pool->Obtain("SwordsmanVeteran");
    UnitInfo& swordsman = pool->Obtain("Swordsman");
    // If the pool simply took the first idle unit, the request for a Swordsman below would return
    // this one.
    pool->Release(&veteran);  // ahead of the swordsman among the idle
    pool->Release(&swordsman);

    EXPECT_EQ(&pool->Obtain("Swordsman"), &swordsman);
    EXPECT_EQ(&pool->Obtain("veteran"), &veteran);
    EXPECT_EQ(Clones(), 2u);
}

TEST_F(UnitPoolTest, ReleaseRefusesForeignNullAndDestroyedObjects) {
    // Named like a template's clone but of no template: the pool keeps its hands off it.
    auto& catapult = engine.world().CreateSceneObject("Catapult(Clone)").AddComponent<UnitInfo>();
    try {
        pool->Release(&catapult);
        ADD_FAILURE() << "no error";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_EQ(e.Message(), "Pool does not support Catapult as Project_Karvold.UnitInfo");
    }
    EXPECT_TRUE(catapult.sceneObject().IsActiveSelf());

    UnitInfo& destroyed = pool->Obtain("Swordsman");
    const engine::Ref<UnitInfo> gone = &destroyed;
    engine.world().Destroy(&destroyed.sceneObject());
    engine.RunFrame();
    for (const engine::Ref<UnitInfo>& obj : {engine::Ref<UnitInfo>(nullptr), gone}) {
        try {
            pool->Release(obj);
            ADD_FAILURE() << "no error";
        } catch (const engine::ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), "obj");
        }
    }
    // Nothing idle was recorded: the next unit is a new clone.
    EXPECT_EQ(pool->Obtain("Swordsman").name(), "Swordsman(Clone)");
    EXPECT_EQ(Clones(), 1u);
}

TEST_F(UnitPoolTest, AUnitReleasedTwiceIsHandedOutOnce) {
    UnitInfo& unit = pool->Obtain("Swordsman");
    pool->Release(&unit);
    pool->Release(&unit);

    EXPECT_EQ(&pool->Obtain("Swordsman"), &unit);
    // The unit is already out again, so a second idle entry for it would hand one unit to two
    // users. A different address rules that out.
    EXPECT_NE(&pool->Obtain("Swordsman"), &unit);
}

TEST_F(UnitPoolTest, ClearDestroysTheIdleUnitsOnly) {
    std::vector<engine::Ref<UnitInfo>> units;
    for (const char* name : {"Swordsman", "SwordsmanVeteran", "Swordsman"})
        units.emplace_back(&pool->Obtain(name));
    pool->Release(units[0]);
    pool->Release(units[1]);

    pool->Clear();
    engine.RunFrame();
    EXPECT_FALSE(units[0]);
    EXPECT_FALSE(units[1]);
    ASSERT_TRUE(units[2]);
    EXPECT_TRUE(units[2]->sceneObject().IsActiveSelf());

    // The cleared units are gone from the pool as well: a new clone comes next.
    EXPECT_NE(&pool->Obtain("Swordsman"), units[2].Get());
    EXPECT_EQ(Clones(), 2u);
}

TEST_F(UnitPoolTest, AnIdleUnitDestroyedElsewhereIsNeverHandedOut) {
    UnitInfo& unit = pool->Obtain("Swordsman");
    pool->Release(&unit);
    engine.world().Destroy(&unit.sceneObject());
    engine.RunFrame();

    UnitInfo& next = pool->Obtain("Swordsman");
    EXPECT_TRUE(next.sceneObject().IsActiveSelf());
    EXPECT_EQ(Clones(), 1u);
}

}  // namespace
}  // namespace Project_Karvold::testing
