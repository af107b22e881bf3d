/*
 * The player's stage number, currency, selected unit and reinforcements are each changed and then
 * compared with what was announced and, where a value is kept between runs, with what was stored.
 * The tests make the objects locally and set their key or default unit by hand before the first
 * read. Callbacks are subscribed before the operations, since they hear only later changes. A new
 * object with the same key takes up the stored value, which is how a second run is played through.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/data/Currency.h"
#include "game/data/PlayerSelectedUnit.h"
#include "game/data/PlayerStageNumber.h"
#include "game/data/Reinforcements.h"
#include "game/data/UnitInfo.h"
#include "platform/engine/Errors.h"
#include "tests/game/data/DataFixture.h"

namespace Project_Karvold::testing {
namespace {

using testing_support::SetField;

// Collects what a callback list is called with.
template <class T>
struct Calls {
    void Hear(T value) { values.push_back(value); }
    // The decay turns const std::string& into std::string, so the list keeps copies and not
    // references to the caller's text.
    std::vector<std::decay_t<T>> values;
};

class ProgressTest : public DataFixture {};

TEST_F(ProgressTest, StageNumberStartsAtOneAdvancesAndSurvivesARestart) {
    {
        // The block ends this object's life before Restart replaces the store.
        PlayerStageNumber stage;
        SetField<std::string>(stage, "_key", "STAGE_NUMBER");
        EXPECT_EQ(stage.Current(), 1);
        EXPECT_FALSE(engine::StoredPreferences::HasKey("STAGE_NUMBER")) << "reading stores nothing";
        // Written directly to the store, so the next object must read 3 from there and complete
        // the stage to 4.
        engine::StoredPreferences::SetInt("STAGE_NUMBER", 3);
    }
    Restart();
    PlayerStageNumber stage;
    SetField<std::string>(stage, "_key", "STAGE_NUMBER");
    Calls<int> heard;
    stage.OnChange.Subscribe(decltype(stage.OnChange)::HandlerType::Of<&Calls<int>::Hear>(&heard));
    stage.StageComplete();
    EXPECT_EQ(heard.values, std::vector<int>{4});
    EXPECT_EQ(engine::StoredPreferences::GetInt("STAGE_NUMBER"), 4);

    // Another restart shows that 4 was kept in the folder and not just in the objects of the last
    // run.
    Restart();
    PlayerStageNumber again;
    SetField<std::string>(again, "_key", "STAGE_NUMBER");
    EXPECT_EQ(again.Current(), 4);
}

TEST_F(ProgressTest, CurrencyAddsSubtractsAndRefusesWhatItCannotDo) {
    Currency coins;
    SetField<std::string>(coins, "_key", "COINS");
    EXPECT_EQ(coins.Current(), 1) << "the initial value on a first run";
    engine::StoredPreferences::SetInt("COINS", 10);
    // The first object has already been read as 1, so a new one is used to start from the stored
    // 10.
    Currency stored;
    SetField<std::string>(stored, "_key", "COINS");

    Calls<int> changed, added, subtracted;
    using H = decltype(stored.OnChange)::HandlerType;
    stored.OnChange.Subscribe(H::Of<&Calls<int>::Hear>(&changed));
    stored.OnAdd.Subscribe(H::Of<&Calls<int>::Hear>(&added));
    stored.OnSubtract.Subscribe(H::Of<&Calls<int>::Hear>(&subtracted));

    stored.Subtract(4);
    stored.Add(5);
    stored.Add(0);
    EXPECT_EQ(stored.Current(), 11);
    // 10 - 4 = 6, 6 + 5 = 11 and 11 + 0 = 11: adding zero is announced too. OnChange and OnAdd
    // pass the new total, while OnSubtract passes the amount taken, 4.
    EXPECT_EQ(changed.values, (std::vector<int>{6, 11, 11}));
    EXPECT_EQ(added.values, (std::vector<int>{11, 11}));
    EXPECT_EQ(subtracted.values, std::vector<int>{4});

    // 11 - 8 leaves 3, so taking 5 next must be refused. This is the fourth and last change
    // announced.
    stored.Subtract(8);
    try {
        stored.Subtract(5);
        FAIL() << "expected the subtraction to be refused";
    } catch (const engine::OperationCancelledError& e) {
        EXPECT_STREQ(e.what(), "You can not subtract more currency than the 'Current' value! Currency: 3 / 5.");
    }
    EXPECT_EQ(stored.Current(), 3);
    EXPECT_EQ(engine::StoredPreferences::GetInt("COINS"), 3);
    // Both operations have the same signature, so one loop over member pointers checks that each
    // refuses -1 with the same message.
    for (auto op : {&Currency::Add, &Currency::Subtract}) {
        try {
            (stored.*op)(-1);
            FAIL() << "expected negative amounts to be refused";
        } catch (const engine::ArgumentError& e) {
            EXPECT_STREQ(e.what(), "Negative numbers are not supported!");
        }
    }
    EXPECT_EQ(changed.values.size(), 4u) << "refused operations call nothing";
}

TEST_F(ProgressTest, CurrencyRefusesToLeaveTheIntRangeWhateverIsStored) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // Subtracting is refused when the amount is larger than the current value, so even 0 cannot be
    // taken from the smallest int. Adding is refused only when the sum would pass the largest int:
    // 1 + 2147483647 is refused, while the smallest plus the largest gives -1.
    const struct {
        int stored;
        void (Currency::*op)(int);
        int amount;
        std::optional<int> result = std::nullopt;  // none: refused with the message below
        const char* refusal = "";
    } cases[] = {
        {.stored = kMin,
         .op = &Currency::Subtract,
         .amount = 1,
         .refusal = "You can not subtract more currency than the 'Current' value! Currency: -2147483648 / 1."},
        {.stored = kMin, .op = &Currency::Subtract, .amount = 0, .refusal = "Currency: -2147483648 / 0."},
        {.stored = -2, .op = &Currency::Subtract, .amount = kMax, .refusal = "Currency: -2 / 2147483647."},
        {.stored = kMax, .op = &Currency::Subtract, .amount = kMax, .result = 0},
        {.stored = kMax,
         .op = &Currency::Add,
         .amount = 1,
         .refusal = "You can not add more currency than the largest amount! Currency: 2147483647 / 1."},
        {.stored = 1, .op = &Currency::Add, .amount = kMax, .refusal = "Currency: 1 / 2147483647."},
        {.stored = kMax, .op = &Currency::Add, .amount = 0, .result = kMax},
        {.stored = kMin, .op = &Currency::Add, .amount = kMax, .result = -1},
    };
    for (const auto& c : cases) {
        engine::StoredPreferences::SetInt("COINS", c.stored);
        // Made after the store is written, so each case starts from its own value and with no
        // earlier subscribers.
        Currency coins;
        SetField<std::string>(coins, "_key", "COINS");
        Calls<int> changed;
        coins.OnChange.Subscribe(decltype(coins.OnChange)::HandlerType::Of<&Calls<int>::Hear>(&changed));
        const std::string label =
            std::to_string(c.stored) + (c.op == &Currency::Add ? " + " : " - ") + std::to_string(c.amount);
        if (c.result) {
            (coins.*c.op)(c.amount);
            EXPECT_EQ(coins.Current(), *c.result) << label;
            EXPECT_EQ(engine::StoredPreferences::GetInt("COINS"), *c.result) << label;
            continue;
        }
        try {
            (coins.*c.op)(c.amount);
            ADD_FAILURE() << label << " was not refused";
        } catch (const engine::OperationCancelledError& e) {
            // Only a part of the message is looked for, which lets a case give just its numbers.
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << label << ": " << e.what();
        }
        // A refusal must leave the value, the store and the listeners as they were.
        EXPECT_EQ(coins.Current(), c.stored) << label;
        EXPECT_EQ(engine::StoredPreferences::GetInt("COINS"), c.stored) << label;
        EXPECT_TRUE(changed.values.empty()) << label;
    }
}

TEST_F(ProgressTest, SelectedUnitDefaultsChangesAndResets) {
    engine::SceneObject& knight = world().CreateTemplateObject("Knight");
    auto& info = knight.AddComponent<UnitInfo>();
    SetField<std::string>(info, "_nameKey", "KNIGHT");
    PlayerSelectedUnit selected;
    SetField(selected, "_defaultUnit", engine::Ref<UnitInfo>(&info));
    Calls<const std::string&> heard;
    selected.OnChange.Subscribe(decltype(selected.OnChange)::HandlerType::Of<&Calls<const std::string&>::Hear>(&heard));

    // The default is a component reference, but what counts as the selection is its name key, not
    // the object name "Knight".
    EXPECT_EQ(selected.Current(), "KNIGHT");
    selected.Change("NO_SUCH_UNIT");
    EXPECT_EQ(selected.Current(), "NO_SUCH_UNIT") << "the key is not checked against the catalogue";
    // The empty key is refused before anything changes: the earlier selection stays, and no entry
    // for it appears among the heard values.
    EXPECT_THROW(selected.Change(""), engine::ArgumentNullError);
    EXPECT_EQ(selected.Current(), "NO_SUCH_UNIT");
    selected.Reset();
    // The second reset changes nothing and is still announced, which gives the second "KNIGHT" in
    // the list.
    selected.Reset();
    EXPECT_EQ(heard.values, (std::vector<std::string>{"NO_SUCH_UNIT", "KNIGHT", "KNIGHT"}));
}

TEST_F(ProgressTest, ReinforcementsAreNotStoredAndEveryStoreIsAnnounced) {
    // No key is set here: the count starts at 0 and lives in the object alone.
    Reinforcements reinforcements;
    EXPECT_EQ(reinforcements.Current(), 0);
    Calls<int> heard;
    reinforcements.OnChange.Subscribe(decltype(reinforcements.OnChange)::HandlerType::Of<&Calls<int>::Hear>(&heard));
    reinforcements.SetCurrent(50);
    reinforcements.SetCurrent(50);
    reinforcements.SetCurrent(-2);
    EXPECT_EQ(reinforcements.Current(), -2) << "no bound";
    EXPECT_EQ(heard.values, (std::vector<int>{50, 50, -2}));
}

}  // namespace
}  // namespace Project_Karvold::testing
