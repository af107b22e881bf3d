/*
 * Plays one battle in an engine session and returns its result, along with a digest for telling
 * whether two runs were identical. The short overload supplies a scratch data folder and a
 * headless session, then hands over to the long one. That one starts the session, stores the stage
 * as the player's progress and runs a frame to bring the scene in, and only then plans the
 * autoplayer's input from what the scene shows. A loop then runs frames and feeds the digest until
 * the battle ends, the time is up or an exception ends the run.
 */
#include "app/SimulatedRun.h"

#include <any>
#include <cstring>
#include <ostream>
#include <string>

#include "app/Autoplayer.h"
#include "app/AutoplayerView.h"
#include "app/BattleStandings.h"
#include "app/BattleWatch.h"
#include "app/ContentAsset.h"
#include "app/FrameLog.h"
#include "app/ScratchFolder.h"
#include "app/Session.h"
#include "app/UiEventLog.h"
#include "core/events/Channels.h"
#include "game/battle/Battle.h"
#include "game/data/GameEnums.h"
#include "game/data/PlayerSelectedUnit.h"
#include "game/data/PlayerStageNumber.h"
#include "game/data/Reinforcements.h"
#include "game/data/StagesDataBase.h"
#include "game/data/UnitInfo.h"
#include "game/data/UnitsDataBase.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/content/Scenes.h"
#include "platform/engine/navigation/CrowdMeter.h"
#include "platform/engine/navigation/NavigationSystem.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/engine/view/InputSystem.h"

namespace karvold_app {

namespace {

using CustomEvent = TorvaneInt::EventSystem::CustomEvent;

// The start-up takes a few frames and the lobby's play tap comes after it; a battle not started by then never will.
constexpr double START_DEADLINE = 30;

// FNV-1a, 64 bits: two runs that differ anywhere differ here.
class Digest {
public:
    // Folds the bytes in one by one, so their order counts as well as their values.
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            value_ = (value_ ^ bytes[i]) * 0x100000001B3ull;
    }
    void Add(std::string_view text) { Add(text.data(), text.size()); }
    // Hashes the object's own bytes. Use it only for types without padding or pointers, whose
    // bytes could differ between equal runs.
    template <class T>
    void AddValue(const T& value) {
        Add(&value, sizeof value);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

}  // namespace

RunOutcome PlaySimulatedRun(const RunSettings& settings) {
    // Declared before the session and therefore destroyed after it, so the folder outlasts
    // everything that may still use it.
    const ScratchFolder data("karvold-run");
    Session session({settings.assetsFolder, data.path(), true, {}});
    // Always true: a run played this way cannot be cancelled from outside.
    return PlaySimulatedRun(settings, session, [&session] {
        session.engine().RunFrame();
        return true;
    });
}

RunOutcome PlaySimulatedRun(const RunSettings& settings, Session& session, const std::function<bool()>& runFrame) {
    engine::Engine& engine = session.engine();
    Digest digest;
    // Installed before the session begins, so that start-up lines enter the digest too. Each line
    // is digested whether or not it is also written out, which keeps the digest the same with and
    // without a log.
    const ScopedLogSink sink([&](engine::LogLevel level, std::string_view text) {
        const std::string line = FrameLogLine(engine.frameCount(), level, text);
        digest.Add(line);
        if (settings.log)
            *settings.log << line << '\n';
    });
    session.BeginOrThrow();

    auto& content = engine.GetSubsystem<engine::ContentDatabase>();
    auto& stageNumber = ContentAsset<Project_Karvold::PlayerStageNumber>(content, "Entities/PlayerStageNumber");
    auto& reinforcements = ContentAsset<Project_Karvold::Reinforcements>(content, "Entities/Reinforcements");
    auto& battle = ContentAsset<Project_Karvold::Battle>(content, "Entities/Battle");
    auto& selectedUnit = ContentAsset<Project_Karvold::PlayerSelectedUnit>(content, "Entities/PlayerSelectedUnit");
    // The stage is read from the stored progress when the lobby first opens, a few frames on.
    engine::StoredPreferences::SetInt(stageNumber.Key(), settings.stage);
    const UiEventLog uiLog(content, engine.GetSubsystem<engine::Scenes>());
    BattleWatch watch(ContentAsset<CustomEvent>(content, "Events/BattleStarted"),
                      ContentAsset<CustomEvent>(content, "Events/BattleFinished"), engine);
    if (!runFrame())  // the scene comes in
        throw engine::OperationCancelledError("The run was ended before its battle.");

    // Counts the stages of the loaded content, not CAMPAIGN_STAGES, and must precede the lookup of
    // the stage below.
    const int stageCount = static_cast<int>(Project_Karvold::StagesDataBase::GetAll().size());
    if (settings.stage < 1 || settings.stage > stageCount)
        throw engine::ArgumentError("stage " + std::to_string(settings.stage) + ": the campaign has stages 1 to " +
                                    std::to_string(stageCount));
    const engine::SceneObject* stage = Project_Karvold::StagesDataBase::Get(settings.stage);
    // Every battle starts with the default unit type selected, and with its count of reinforcements; the
    // autoplayer's pick brings the picked type's count.
    const int startingCount =
        Project_Karvold::UnitsDataBase::Get<Project_Karvold::UnitInfo>(selectedUnit.Current())->MaximumCount();
    // The plan depends on the seed and on what the stage and the screen look like now, so it has
    // to wait for the frame that brought the scene in. Its length covers the time limit counted
    // from the first swipe.
    const PlayPlan plan = Autoplayer::Plan(settings.seed, ReadStageSight(*stage), ReadPlayScreen(engine.world()),
                                           startingCount, Autoplayer::FIRST_SWIPE_AT + settings.timeLimit);
    engine.GetSubsystem<engine::InputSystem>().RunScript(plan.script);

    RunOutcome outcome;
    outcome.stage = settings.stage;
    outcome.seed = settings.seed;
    outcome.unit = plan.unit;
    // The start deadline is counted from here, so engine time spent before the script does not use
    // it up.
    const double scriptStart = engine.time();
    const engine::NavWorld& navigation = engine.GetSubsystem<engine::NavigationSystem>().navWorld();
    engine::CrowdMeter crowd;
    // A finished battle ends the loop normally and the time limit breaks out of it; a cancelled
    // run or a battle that never starts throws, and then no outcome is returned.
    while (watch.finished() == 0) {
        if (!runFrame())
            throw engine::OperationCancelledError("The run was ended before its battle did.");
        // Weighs the frame by the game time its physics steps covered: two steps of 0.02 s add
        // 0.04 s, a frame without a step adds nothing. Frames before the battle are left out.
        if (watch.started() > 0)
            crowd.Add(navigation,
                      engine.lastFrameTimings().fixedSteps * static_cast<double>(engine.fixedStepSeconds()));
        // Taken every frame, even before the battle starts, so two runs that part for a while and
        // end alike still get different digests.
        digest.AddValue(engine.frameCount());
        digest.AddValue(reinforcements.Current());
        digest.AddValue(battle.Progress());
        if (watch.started() == 0 && engine.time() - scriptStart > START_DEADLINE)
            throw engine::InvalidOperationError("the battle did not start within " +
                                                std::to_string(static_cast<int>(START_DEADLINE)) +
                                                " s: the play button was not reached");
        // The limit counts from the battle's start, not from the script's. With a start at 12.5 s
        // and a limit of 300 s, the first frame at or past 312.5 s is the last one.
        if (watch.started() > 0 && engine.time() - watch.startedAt() >= settings.timeLimit) {
            // What still stands, so that the stage's layout or the units' rules can be fixed.
            engine::Log::Info("out of time; " + DescribeBattle(battle, reinforcements, engine.world()));
            break;
        }
    }
    outcome.result = watch.result();
    // Engine time still stands at the last frame played, so this is the battle's length whether it
    // was decided or stopped at the limit.
    outcome.battleSeconds = engine.time() - watch.startedAt();
    outcome.reinforcementsLeft = reinforcements.Current();
    outcome.progress = battle.Progress();
    outcome.stalledUnitSeconds = crowd.StalledUnitSeconds();
    outcome.frames = engine.frameCount();
    // Read only now, so that the line logged when time runs out is part of it.
    outcome.digest = digest.value();
    return outcome;
}

}  // namespace karvold_app
