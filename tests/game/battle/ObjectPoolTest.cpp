#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/battle/BattleTypes.h"
#include "game/battle/ObjectFactory.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/UnitPool.h"
#include "game/data/DataTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/content/ContentDatabase.h"

namespace Project_Karvold::testing {
namespace {

// A pooled component of the test alone. It carries a name key, which its pool must not look at.
class PoolProbe : public engine::Component {
public:
    const std::string& NameKey() const { return _nameKey; }
    static void Register(engine::TypeRegistry& types) {
        types.Register<PoolProbe>("PoolProbe").Field("_nameKey", &PoolProbe::_nameKey);
    }

private:
    std::string _nameKey;
};

class ProbeFactory : public ObjectFactory<PoolProbe> {};

// How the arrow and effect pools are made: one row each.
struct ProbePoolConfig {
    using Pooled = PoolProbe;
    using Factory = ProbeFactory;
    static constexpr auto CREATE = &ProbeFactory::Create;
    static constexpr std::string_view FOLDER = "Prefabs/Probes";
    static constexpr std::string_view POOLED_TYPE = "Project_Karvold.testing.PoolProbe";
    // A null lookup leaves the object name as the one way to find a template, even though the
    // probe has a NameKey method that would fit.
    static constexpr auto NAME_KEY = nullptr;
};
class ProbePool final : public ObjectPool<ProbePoolConfig> {};

// An engine whose content is the given files, and the lines its log writes as errors.
class PoolContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDataTypes(engine::TypeRegistry::Instance());
        RegisterBattleTypes(engine::TypeRegistry::Instance());
        PoolProbe::Register(engine::TypeRegistry::Instance());
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error)
                errors.emplace_back(text);
        });
    }
    void TearDown() override { engine::Log::SetSink({}); }

    engine::ContentDatabase& content() { return engine.GetSubsystem<engine::ContentDatabase>(); }
    void Load(std::vector<engine::ContentSource> files) {
        for (const auto& e : content().Load(std::move(files)))
            ADD_FAILURE() << e.Text();
    }
    template <class Pool>
    Pool& MakePool() {
        return engine.world().CreateSceneObject("Pools").AddComponent<Pool>();
    }

    engine::Engine engine;
    std::vector<std::string> errors;
};

// Passes only if Obtain throws InvalidOperationError with exactly this message. An error of
// another type leaves the function and fails the test there.
template <class Pool>
void ExpectNotSupported(Pool& pool, std::string_view asked, const std::string& message) {
    SCOPED_TRACE(asked);
    try {
        pool.Obtain(asked);
        ADD_FAILURE() << "no error";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

TEST_F(PoolContentTest, TwoTemplatesOfOneNameFailThePoolsCreationAndLeaveTheTemplatesBeforeTheSecond) {
    // Folder order: Archer, Swordsman, SwordsmanCopy (also named "Swordsman"), Zealot.
    for (const auto& e :
         content().InFolder(std::string(KARVOLD_SOURCE_DIR) + "/tests/game/battle/fixtures/duplicate-units"))
        ADD_FAILURE() << e.Text();
    UnitPool& pool = MakePool<UnitPool>();

    EXPECT_EQ(errors, std::vector<std::string>{"UnitPool.OnCreate on 'Pools': InvalidOperation: There is more then one "
                                               "'Swordsman' prefab in the folder"});
    EXPECT_EQ(pool.Obtain("Archer").name(), "Archer(Clone)");
    EXPECT_EQ(pool.Obtain("swordsman").name(), "Swordsman(Clone)");
    ExpectNotSupported(pool, "Zealot", "Pool does not support Zealot as Project_Karvold.UnitInfo");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(PoolContentTest, APoolWithoutTheNameKeyLookupKnowsItsTemplatesByObjectNameOnly) {
    Load({
        {"Resources/Prefabs/Probes/Spark.prefab.json",
         R"({"name": "Spark", "components": [{"type": "PoolProbe", "fields": {"_nameKey": "SPARK_KEY"}}]})"},
        // Not a probe: the pool has no template of this name.
        {"Resources/Prefabs/Probes/Decor.prefab.json", R"({"name": "Decor"})"},
    });
    ProbePool& pool = MakePool<ProbePool>();

    PoolProbe& spark = pool.Obtain("Spark(Clone)");
    EXPECT_EQ(spark.name(), "Spark(Clone)");
    EXPECT_EQ(spark.transform().parent(), &pool.transform());
    pool.Release(&spark);
    // The same address shows that the released probe was reused. A fresh clone would have the same
    // name and prove nothing.
    EXPECT_EQ(&pool.Obtain("Spark"), &spark);

    // The key is in the prefab's data, yet asking by it fails like any unknown name.
    ExpectNotSupported(pool, "SPARK_KEY", "Pool does not support SPARK_KEY as Project_Karvold.testing.PoolProbe");
    ExpectNotSupported(pool, "Decor", "Pool does not support Decor as Project_Karvold.testing.PoolProbe");
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace Project_Karvold::testing
