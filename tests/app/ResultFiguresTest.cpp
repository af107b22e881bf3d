#include <gtest/gtest.h>

#include <any>
#include <string>

#include "app/Session.h"
#include "core/events/Channels.h"
#include "game/data/BattleObject.h"
#include "game/data/GameEnums.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/view/InputScript.h"
#include "platform/engine/view/InputSystem.h"
#include "platform/ui/widgets/Label.h"
#include "tests/support/TempFolder.h"
#include "ui/screens/BattleResultForm.h"

namespace karvold_app_test {
namespace {

namespace events = TorvaneInt::EventSystem;

// What the battle's channels tell of it up to its finish, heard apart from whatever counts it for the form.
struct BattleWitness {
    void Started(engine::Object*, const std::any&) { startedAt = engine->time(); }
    void Finished(engine::Object*, const std::any&) {
        if (!finished)
            finishedAt = engine->time();
        finished = true;
    }
    void Spawned(engine::Object*, const std::any&) { spawns += finished ? 0 : 1; }
    void Died(engine::Object* sender, const events::EventArgs*) {
        const auto* unit = dynamic_cast<engine::Component*>(sender);
        const auto* owner = unit ? unit->sceneObject().GetComponent<Project_Karvold::BattleObject>() : nullptr;
        if (!finished && owner && owner->Owner() == Project_Karvold::Owners::Player)
            ++playerDeaths;
    }

    engine::Engine* engine = nullptr;
    double startedAt = 0, finishedAt = 0;
    bool finished = false;
    int spawns = 0, playerDeaths = 0;
};

// The victory script's battle, played headless in this process to the moment of docs/result.png: the result form
// shows the time from the battle's start to its finish, a unit for each spawn, and the army it started with less the
// player's units that died (a unit that goes into a castle part comes back as a reinforcement; this script never
// changes the unit type).
TEST(ResultFigures, TheVictoryScriptsFormShowsWhatItsBattleDid) {
    const testing_support::TempFolder data;
    karvold_app::Session session({std::string(KARVOLD_SOURCE_DIR) + "/assets", data.path(), true, {}});
    ASSERT_TRUE(session.Begin().empty());
    engine::Engine& engine = session.engine();
    const auto& content = engine.GetSubsystem<engine::ContentDatabase>();
    auto* started = content.FindAsset<events::CustomEvent>("Events/BattleStarted");
    auto* finished = content.FindAsset<events::CustomEvent>("Events/BattleFinished");
    auto* spawned = content.FindAsset<events::CustomEvent>("Events/UnitSpawned");
    auto* died = content.FindAsset<events::EmptyEvent>("Events/UnitDead");
    ASSERT_TRUE(started && finished && spawned && died);
    BattleWitness witness{.engine = &engine};
    started->Subscribe(events::CustomEvent::Handler::Of<&BattleWitness::Started>(&witness));
    finished->Subscribe(events::CustomEvent::Handler::Of<&BattleWitness::Finished>(&witness));
    spawned->Subscribe(events::CustomEvent::Handler::Of<&BattleWitness::Spawned>(&witness));
    died->Subscribe(events::EmptyEvent::Handler::Of<&BattleWitness::Died>(&witness));

    engine.GetSubsystem<engine::InputSystem>().RunScript(
        engine::InputScript::Load(std::string(KARVOLD_SOURCE_DIR) + "/tests/app/fixtures/victory.input.json"));
    engine.RunSeconds(41);
    started->Unsubscribe(events::CustomEvent::Handler::Of<&BattleWitness::Started>(&witness));
    finished->Unsubscribe(events::CustomEvent::Handler::Of<&BattleWitness::Finished>(&witness));
    spawned->Unsubscribe(events::CustomEvent::Handler::Of<&BattleWitness::Spawned>(&witness));
    died->Unsubscribe(events::EmptyEvent::Handler::Of<&BattleWitness::Died>(&witness));

    ASSERT_TRUE(witness.finished) << "no finish by 41 s";
    const auto* form = engine.world().FindFirst<Project_Karvold::UI::BattleResultForm>();
    ASSERT_NE(form, nullptr) << "no result form by 41 s";
    const auto figure = [&](const char* row) {
        const engine::Transform* found = form->transform().Find(std::string("Panel/") + row + "/Value");
        const auto* label = found ? found->sceneObject().GetComponent<toolkit::Label>() : nullptr;
        return label ? label->text() : std::string("no label ") + row;
    };
    EXPECT_GT(witness.spawns, 0);
    EXPECT_GT(witness.playerDeaths, 0) << "a battle in which the units left differ from the units sent";
    EXPECT_EQ(figure("Time"),
              Project_Karvold::UI::BattleResultForm::FormatTime(witness.finishedAt - witness.startedAt));
    EXPECT_EQ(figure("UnitsSent"), std::to_string(witness.spawns));
    EXPECT_EQ(figure("UnitsLeft"), std::to_string(50 - witness.playerDeaths)) << "the swordsman's army of 50";
}

}  // namespace
}  // namespace karvold_app_test
