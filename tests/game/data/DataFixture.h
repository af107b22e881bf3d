/*
 * The data tests get an engine, a preference store in a temporary folder and a small translation
 * table from here; the store and the table are installed as the shared ones that static calls use.
 * Restart builds a new engine and store over the same folder, so what was stored before can be
 * read back.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/data/DataTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/ui/Localization.h"
#include "tests/support/FieldSetter.h"
#include "tests/support/TempFolder.h"

namespace Project_Karvold::testing {

// An engine with stored preferences in a temporary folder and a two-language table. Restart() starts a new run
// over the same data folder.
class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDataTypes(engine::TypeRegistry::Instance());
        table.emplace(
            toolkit::LocalizationTable::Parse("KEY,RU,EN\nSTAGE_1,Первый,First\nKNIGHT,Рыцарь,Knight\n", "test.csv"));
        toolkit::Localization::Use(&*table);
        Restart();
    }
    void TearDown() override {
        engine::StoredPreferences::Use(nullptr);
        toolkit::Localization::Use(nullptr);
    }
    void Restart() {
        // The shared pointer is cleared before its store is replaced. The engine goes before the
        // store and returns after it.
        engine::StoredPreferences::Use(nullptr);
        engine.reset();
        prefs = std::make_unique<engine::PreferenceStore>(folder.path());
        engine::StoredPreferences::Use(prefs.get());
        engine = std::make_unique<engine::Engine>();
    }
    engine::World& world() { return engine->world(); }

    // Declared first and so destroyed last, after the store that works in it.
    testing_support::TempFolder folder;
    std::optional<toolkit::LocalizationTable> table;
    std::unique_ptr<engine::PreferenceStore> prefs;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace Project_Karvold::testing
