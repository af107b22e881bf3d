/*
 * Small catalogues of stage and unit templates are built in a new world, to check how the static
 * lookups find entries by number, object name or name key, what they do on a miss, and how a
 * stored stage number is brought into the catalogue's range. The helpers write component fields
 * directly and then place the catalogue in the scene. The lookups take no catalogue argument, so
 * that object has to be there before the first of them. A stage's own list of units, filled at its
 * first use, is tested last.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/data/PlayerStageNumber.h"
#include "game/data/StageInfo.h"
#include "game/data/StageRegistry.h"
#include "game/data/StagesDataBase.h"
#include "game/data/UnitInfo.h"
#include "game/data/UnitsDataBase.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "tests/game/data/DataFixture.h"

namespace Project_Karvold::testing {
namespace {

using testing_support::SetField;
using Templates = std::vector<engine::Ref<engine::SceneObject>>;

class CatalogueTest : public DataFixture {
protected:
    engine::SceneObject& Stage(const std::string& name, const std::string& key) {
        engine::SceneObject& t = world().CreateTemplateObject(name);
        auto& info = t.AddComponent<StageInfo>();
        SetField(info, "_nameKey", key);
        // 42 fits no position in these short lists, so a right number later shows that the
        // catalogue assigned it.
        info.SetNumber(42);
        return t;
    }
    engine::SceneObject& Unit(const std::string& name, const std::string& key, int unlock) {
        engine::SceneObject& t = world().CreateTemplateObject(name);
        auto& info = t.AddComponent<UnitInfo>();
        SetField(info, "_nameKey", key);
        SetField(info, "_unlockStage", unlock);
        // All units point to the fixture's one stageNumber, so its key and stored value decide for
        // every one of them whether it is unlocked.
        SetField<PlayerStageNumber*>(info, "_stageNumber", &stageNumber);
        return t;
    }
    // The order of the list is the order of the campaign: the first entry becomes stage 1.
    StagesDataBase& Stages(Templates stages) {
        auto& db = world().CreateSceneObject("Stages").AddComponent<StagesDataBase>();
        SetField(db, "_stages", std::move(stages));
        return db;
    }
    UnitsDataBase& Units(Templates units) {
        auto& db = world().CreateSceneObject("Units").AddComponent<UnitsDataBase>();
        SetField(db, "_units", std::move(units));
        return db;
    }
    PlayerStageNumber stageNumber;
};

TEST_F(CatalogueTest, StagesByNumberAreOneBasedAndRenumberedOnFirstUse) {
    engine::SceneObject& a = Stage("Meadow", "STAGE_1");
    engine::SceneObject& b = Stage("Ford", "STAGE_2");
    engine::SceneObject& c = Stage("Keep", "STAGE_3");
    Stages({&a, &b, &c});

    // This first lookup is what replaces the 42 in each stage, so the checks of Number have to
    // come after it.
    EXPECT_EQ(StagesDataBase::Get(1), &a);
    EXPECT_EQ(StagesDataBase::Get(3), &c);
    // 0 and 4 are the nearest numbers outside 1 to 3.
    EXPECT_THROW(StagesDataBase::Get(0), engine::IndexOutOfRangeError);
    EXPECT_THROW(StagesDataBase::Get(4), engine::IndexOutOfRangeError);
    EXPECT_EQ(a.GetComponent<StageInfo>()->Number(), 1);
    EXPECT_EQ(b.GetComponent<StageInfo>()->Number(), 2);
    EXPECT_EQ(StagesDataBase::Get<StageInfo>(3)->Number(), 3);
    EXPECT_EQ(StagesDataBase::GetAll().size(), 3u);
    // The name is the RU text that the fixture's table holds for STAGE_1, not the key itself.
    EXPECT_EQ(a.GetComponent<StageInfo>()->Name(), "Первый");
}

// The names cross on purpose of the check: "Ford" is the first stage's key and the second's object
// name, and "TWIN" is the key of both the second and the third.
TEST_F(CatalogueTest, NameLookupPrefersObjectNamesThenTheEarliestKey) {
    engine::SceneObject& first = Stage("Meadow", "Ford");  // its key is the next one's object name
    engine::SceneObject& second = Stage("Ford", "TWIN");
    engine::SceneObject& third = Stage("Keep", "TWIN");
    Stages({&first, &second, &third});

    EXPECT_EQ(StagesDataBase::Get("Ford"), &second) << "object name beats an earlier name key";
    EXPECT_EQ(StagesDataBase::Get("TWIN"), &second) << "of two keys the earlier wins";
    EXPECT_EQ(StagesDataBase::Get("twin"), nullptr) << "comparison is case-sensitive";
    EXPECT_EQ(StagesDataBase::Get<StageInfo>("Keep"), third.GetComponent<StageInfo>());

    // The untyped lookup answers an unknown name with null, as "twin" shows; the typed one throws
    // and quotes the name it was asked for.
    try {
        StagesDataBase::Get<StageInfo>("Nowhere");
        FAIL() << "expected a null-reference error";
    } catch (const engine::NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "The stage prefab with name or localization name key 'Nowhere' does not exist!");
    }
    // An empty name is an argument error even for the untyped lookup, and is not treated as merely
    // unknown.
    try {
        StagesDataBase::Get("");
        FAIL() << "expected an argument-null error";
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "name");
    }
}

TEST_F(CatalogueTest, UnitsByKeyUnlockAndTypedListsSkipTemplatesWithoutTheType) {
    engine::SceneObject& knight = Unit("Knight", "KNIGHT", 2);
    engine::SceneObject& archer = Unit("Archer", "ARCHER", 3);
    // It has no UnitInfo and stands between the other two: the untyped list counts it, while the
    // typed one leaves it out and keeps the order of its neighbours.
    engine::SceneObject& bare = world().CreateTemplateObject("Bare");
    Units({&knight, &bare, &archer});

    EXPECT_EQ(UnitsDataBase::Get<UnitInfo>("KNIGHT"), knight.GetComponent<UnitInfo>());
    EXPECT_EQ(UnitsDataBase::GetAll().size(), 3u);
    EXPECT_EQ(UnitsDataBase::GetAll<UnitInfo>(),
              (std::vector<UnitInfo*>{knight.GetComponent<UnitInfo>(), archer.GetComponent<UnitInfo>()}));
    // Neither template was given a preview, and asking for one throws instead of returning null.
    EXPECT_THROW(UnitsDataBase::GetPreview<UnitInfo>("KNIGHT"), engine::NullReferenceError);

    // The key has to be set before IsUnlocked reads the stage. With 2 stored, the knight's 2 is
    // reached and the archer's 3 is not.
    SetField<std::string>(stageNumber, "_key", "STAGE");
    engine::StoredPreferences::SetInt("STAGE", 2);
    EXPECT_TRUE(knight.GetComponent<UnitInfo>()->IsUnlocked()) << "unlock stage equal to the current one";
    EXPECT_FALSE(archer.GetComponent<UnitInfo>()->IsUnlocked()) << "unlock stage one greater";
    // The helper does not set this count, so 50 is the component's own initial value.
    EXPECT_EQ(knight.GetComponent<UnitInfo>()->MaximumCount(), 50);
    EXPECT_EQ(knight.GetComponent<UnitInfo>()->Name(), "Рыцарь");
}

// Each test gets a new fixture and this one adds no catalogue, so one left from an earlier test
// must not be found either.
TEST_F(CatalogueTest, WithoutACatalogueInTheSceneEveryOperationFails) {
    EXPECT_THROW(StagesDataBase::GetAll(), engine::NullReferenceError);
    EXPECT_THROW(UnitsDataBase::Get("KNIGHT"), engine::NullReferenceError);
}

// Damaged progress is read as the nearest stage of the campaign, with one warning, whether it was read before the
// catalogue was found or after; the stored text stays as it was.
TEST_F(CatalogueTest, AStoredStageOutsideTheCampaignIsReadAsItsNearestStage) {
    // With three stages the range is 1 to 3: 11 and the largest int are read as 3, and 0, -1 and
    // the smallest int as 1. The stored 3 is inside the range and must cause no warning.
    const struct {
        int stored;
        int read;
        bool readFirst;  // read before the catalogue tells its size
    } cases[] = {
        {.stored = 11, .read = 3, .readFirst = false},
        {.stored = 0, .read = 1, .readFirst = true},
        {.stored = -1, .read = 1, .readFirst = false},
        {.stored = std::numeric_limits<int>::max(), .read = 3, .readFirst = true},
        {.stored = std::numeric_limits<int>::min(), .read = 1, .readFirst = false},
        {.stored = 3, .read = 3, .readFirst = true},
    };
    for (const auto& c : cases) {
        // Each case needs a world without the catalogue and stages of the case before.
        Restart();
        std::vector<std::string> logged;
        // Every log line of the round is kept, so the count below notices a repeated warning as
        // well as a missing one.
        engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
        engine::StoredPreferences::SetInt("STAGE_NUMBER", c.stored);
        PlayerStageNumber stage;
        SetField<std::string>(stage, "_key", "STAGE_NUMBER");
        if (c.readFirst) {
            EXPECT_EQ(stage.Current(), c.stored) << "no range is known yet";
        }
        engine::SceneObject& a = Stage("Meadow", "STAGE_1");
        engine::SceneObject& b = Stage("Ford", "STAGE_2");
        engine::SceneObject& d = Stage("Keep", "STAGE_3");
        SetField<PlayerStageNumber*>(Stages({&a, &b, &d}), "_stageNumber", &stage);
        // The first use of the catalogue comes before the reads of Current, which can be brought
        // into range only once the number of stages is known.
        ASSERT_EQ(StagesDataBase::GetAll().size(), 3u);
        EXPECT_EQ(stage.Current(), c.read) << c.stored;
        // The second read must give the same number and add no second warning.
        EXPECT_EQ(stage.Current(), c.read) << c.stored;
        EXPECT_EQ(StagesDataBase::Get(stage.Current()), c.read == 1 ? &a : &d);
        engine::Log::SetSink({});
        if (c.stored == c.read) {
            // The message is built only if the check fails, and then there is a first line to
            // show.
            EXPECT_TRUE(logged.empty()) << logged.front();
        } else {
            ASSERT_EQ(logged.size(), 1u) << c.stored;
            EXPECT_EQ(logged[0], "The stored stage number " + std::to_string(c.stored) +
                                     " (STAGE_NUMBER) is outside the campaign's stages 1 to 3: stage " +
                                     std::to_string(c.read) + " is played.");
        }
        EXPECT_EQ(engine::StoredPreferences::GetInt("STAGE_NUMBER"), c.stored) << "reading stores nothing";
    }
}

TEST_F(CatalogueTest, StageRegistryListsRecognisedDirectChildrenOnce) {
    engine::SceneObject& stage = world().CreateSceneObject("Stage");
    engine::SceneObject& container = world().CreateSceneObject("Units", &stage.transform());
    engine::SceneObject& soldier = world().CreateSceneObject("Soldier", &container.transform());
    soldier.AddComponent<UnitInfo>();
    world().CreateSceneObject("Banner", &container.transform());
    // It has a UnitInfo but hangs under the soldier and not directly under the container, so it is
    // not listed; the banner is a direct child but has no UnitInfo.
    world().CreateSceneObject("Nested", &soldier.transform()).AddComponent<UnitInfo>();
    auto& units = stage.AddComponent<StageUnits>();
    SetField(units, "_unitsContainer", engine::Ref<engine::Transform>(&container.transform()));

    // This first use fixes the list, so the order matters: the child added next must stay unknown
    // to the listing and to the lookup by name.
    EXPECT_EQ(units.GetAll(), std::vector<engine::SceneObject*>{&soldier});
    world().CreateSceneObject("Late", &container.transform()).AddComponent<UnitInfo>();
    EXPECT_EQ(units.GetAll<UnitInfo>(), std::vector<UnitInfo*>{soldier.GetComponent<UnitInfo>()})
        << "a child added after the first use is not listed";
    EXPECT_EQ(units.Get<UnitInfo>("Soldier"), soldier.GetComponent<UnitInfo>());
    EXPECT_THROW(units.Get<UnitInfo>("Late"), engine::NullReferenceError);
}

}  // namespace
}  // namespace Project_Karvold::testing
