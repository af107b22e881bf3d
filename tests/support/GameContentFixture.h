/*
 * Gives each test its own engine filled from the content folder, with helpers to look up assets
 * and clone templates into the world. SetUp registers the types, points the animation cache and
 * the stored preferences at their folders, and only then loads the content. The type registry, the
 * cache's folder and the preferences in use are global, while the engine, the store and its folder
 * belong to the fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analytics/AnalyticsTypes.h"
#include "core/events/Channels.h"
#include "core/events/EventTypes.h"
#include "game/battle/BattleTypes.h"
#include "game/combat/CombatTypes.h"
#include "game/data/DataTypes.h"
#include "game/effects/EffectTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/units/UnitTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/animation/AnimationControllerCache.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/effects/EffectsTypes.h"
#include "platform/engine/navigation/NavigationTypes.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/ui/tween/TweenTypes.h"
#include "tests/support/TempFolder.h"

namespace Project_Karvold::testing {

// An engine with the game test content of tests/game/content loaded (units, stages, castles, effects), and stored
// preferences in a temporary folder.
class GameContentFixture : public ::testing::Test {
protected:
    static std::string ContentFolder() { return std::string(KARVOLD_SOURCE_DIR) + "/tests/game/content"; }

    // A derived fixture that overrides this must call it before it touches assets or scenes. The
    // registry is one shared instance, so the registrations run again for each test in the same
    // process.
    void SetUp() override {
        engine::RegisterAnimationTypes(engine::TypeRegistry::Instance());
        engine::RegisterPhysicsTypes(engine::TypeRegistry::Instance());
        engine::RegisterNavigationTypes(engine::TypeRegistry::Instance());
        TorvaneInt::EventSystem::RegisterEventTypes(engine::TypeRegistry::Instance());
        RegisterDataTypes(engine::TypeRegistry::Instance());
        RegisterUnitTypes(engine::TypeRegistry::Instance());
        // The content also holds the castle stages and the battle.
        toolkit::RegisterTweenTypes(engine::TypeRegistry::Instance());
        RegisterEnemyTypes(engine::TypeRegistry::Instance());
        RegisterBattleTypes(engine::TypeRegistry::Instance());
        RegisterCombatTypes(engine::TypeRegistry::Instance());
        // The game scene also holds the effects and the analytics.
        engine::RegisterEffectsTypes(engine::TypeRegistry::Instance());
        RegisterEffectTypes(engine::TypeRegistry::Instance());
        Analytics::RegisterAnalyticsTypes(engine::TypeRegistry::Instance());
        engine::AnimationControllerCache::SetAssetsFolder(ContentFolder());
        prefs = std::make_unique<engine::PreferenceStore>(folder.path());
        // Only a raw pointer is handed over; prefs keeps the ownership, so TearDown must withdraw
        // it before the members are destroyed.
        engine::StoredPreferences::Use(prefs.get());
        const auto errors = content().InFolder(ContentFolder());
        // ADD_FAILURE does not stop the setup, so a broken folder reports all its errors at once.
        for (const auto& e : errors)
            ADD_FAILURE() << e.Text();
    }
    void TearDown() override { engine::StoredPreferences::Use(nullptr); }

    engine::ContentDatabase& content() { return engine.GetSubsystem<engine::ContentDatabase>(); }
    template <class T>
    T& Asset(const char* path) {
        // A path with no asset of type T throws, which gtest reports as a failure naming the path,
        // so callers can use the reference unchecked.
        T* asset = content().FindAsset<T>(path);
        if (!asset)
            throw std::logic_error(std::string("no asset ") + path);
        return *asset;
    }
    engine::SceneObject& Spawn(const char* templatePath, engine::Vector3 at) {
        engine::SceneObject* t = content().FindTemplate(templatePath);
        if (!t)
            throw std::logic_error(std::string("no template ") + templatePath);
        return engine.world().Clone(*t, at, engine::Quaternion::Identity());
    }

    // Members are destroyed in reverse order: the engine first, then the preference store, and
    // last the folder the store was opened on. Moving folder below prefs would delete it under a
    // live store.
    testing_support::TempFolder folder;
    std::unique_ptr<engine::PreferenceStore> prefs;
    engine::Engine engine;
};

}  // namespace Project_Karvold::testing
