/*
 * Plays one leg of the game under random touches, notes how each battle ended, and turns the
 * result into text and back. After each frame PlayRandomTouchLeg polls two watchers: BattleWatch
 * for starts and finishes, StallWatch for counts that no longer change. The last entry of
 * `battles` is the one being played, so a start is handled before a finish and a finish before a
 * stall. ToText and FromText have to change together, since a parent process reads with one what
 * its child wrote with the other.
 */
#include "app/RandomTouchLeg.h"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "app/BattleStandings.h"
#include "app/BattleWatch.h"
#include "app/ContentAsset.h"
#include "app/FrameLog.h"
#include "app/RandomTouches.h"
#include "app/ScratchFolder.h"
#include "app/Session.h"
#include "app/UiEventLog.h"
#include "core/events/Channels.h"
#include "game/battle/Battle.h"
#include "game/data/PlayerStageNumber.h"
#include "game/data/Reinforcements.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/content/Scenes.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/engine/view/InputSystem.h"

namespace karvold_app {

namespace {

using CustomEvent = TorvaneInt::EventSystem::CustomEvent;

// How often the standings are counted: a stall is long, and counting walks the scene.
constexpr double COUNT_EVERY = 1.0;

// Indexed by BattleEnd's value, so the order must follow the enum. The names are also words of the
// leg's text and may hold no space, because FromText splits on spaces.
constexpr const char* END_NAMES[] = {"victory", "defeat", "stalled", "cut-off"};

// Keeps three decimals, so a time that goes through the text comes back rounded to a millisecond:
// 12.34567 is written as 12.346.
std::string Seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// The bound of 4 is the length of END_NAMES and has to grow with it.
std::optional<BattleEnd> EndNamed(std::string_view name) {
    for (int end = 0; end < 4; ++end)
        if (name == END_NAMES[end])
            return static_cast<BattleEnd>(end);
    return std::nullopt;
}

// Watches the battle being fought for a stall.
class StallWatch {
public:
    // Clearing the last counts keeps the battle before from being compared with this one, and the
    // first count falls due at once.
    void Begin(double now) {
        lastChange_ = now;
        nextCount_ = now;
        last_.reset();
    }
    // True once the counts have stayed the same for STALL_SECONDS.
    bool Stalled(double now, const Project_Karvold::Battle& battle,
                 const Project_Karvold::Reinforcements& reinforcements, const engine::World& world) {
        // Between counts the answer is false, even when the limit has passed meanwhile; the next
        // count tells it.
        if (now < nextCount_)
            return false;
        nextCount_ = now + COUNT_EVERY;
        const BattleCounts counts = CountBattle(battle, reinforcements, world);
        // The first count of a battle is treated as a change, so the wait starts there.
        if (!last_ || counts != *last_) {
            last_ = counts;
            lastChange_ = now;
        }
        // With the last change seen at 130 s, the counts must stay equal until a count at 430 s or
        // later, where 430 - 130 reaches the 300 of STALL_SECONDS.
        return now - lastChange_ >= STALL_SECONDS;
    }

private:
    std::optional<BattleCounts> last_;
    double lastChange_ = 0;
    double nextCount_ = 0;
};

}  // namespace

const char* ToString(BattleEnd end) {
    return END_NAMES[static_cast<int>(end)];
}

// A battle's line holds its stage, end, start and length, as in "battle 3 victory 12.500 95.250".
// The standings of a stalled one come last because they may hold spaces; a line break in them
// would make the text unreadable to FromText.
std::string TouchLeg::ToText() const {
    std::string text;
    for (const TouchedBattle& battle : battles) {
        text += "battle " + std::to_string(battle.stage) + " " + ToString(battle.end) + " " +
                Seconds(battle.startedAt) + " " + Seconds(battle.seconds);
        if (!battle.where.empty())
            text += " " + battle.where;
        text += "\n";
    }
    // Closes the text: FromText gives nullopt without this line or with anything after it, so
    // output cut short is not taken for a short leg.
    text += "leg " + Seconds(seconds) + " " + std::to_string(stage) + "\n";
    return text;
}

std::optional<TouchLeg> TouchLeg::FromText(std::string_view text) {
    TouchLeg leg;
    std::istringstream lines{std::string(text)};
    std::string line;
    bool ended = false;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "battle" && !ended) {
            TouchedBattle battle;
            std::string end;
            if (!(words >> battle.stage >> end >> battle.startedAt >> battle.seconds) || !EndNamed(end))
                return std::nullopt;
            battle.end = *EndNamed(end);
            // For a battle without standings the line is already at its end, and `where` stays
            // empty.
            std::getline(words >> std::ws, battle.where);
            leg.battles.push_back(std::move(battle));
        } else if (kind == "leg" && !ended) {
            if (!(words >> leg.seconds >> leg.stage))
                return std::nullopt;
            ended = true;
        } else {
            return std::nullopt;
        }
    }
    if (!ended)
        return std::nullopt;
    return leg;
}

TouchLeg PlayRandomTouchLeg(const TouchLegSettings& settings) {
    // Comes before the session so that it is destroyed after it.
    const ScratchFolder data("karvold-touch");
    Session session({settings.assetsFolder, data.path(), true, {}});
    engine::Engine& engine = session.engine();
    const ScopedLogSink sink([&](engine::LogLevel level, std::string_view text) {
        if (settings.log)
            *settings.log << FrameLogLine(engine.frameCount(), level, text) << '\n';
    });
    session.BeginOrThrow();

    auto& content = engine.GetSubsystem<engine::ContentDatabase>();
    auto& stageNumber = ContentAsset<Project_Karvold::PlayerStageNumber>(content, "Entities/PlayerStageNumber");
    auto& reinforcements = ContentAsset<Project_Karvold::Reinforcements>(content, "Entities/Reinforcements");
    auto& battle = ContentAsset<Project_Karvold::Battle>(content, "Entities/Battle");
    // The stage is read from the stored progress when the lobby first opens, a few frames on.
    engine::StoredPreferences::SetInt(stageNumber.Key(), settings.stage);
    const UiEventLog uiLog(content, engine.GetSubsystem<engine::Scenes>());
    const BattleWatch watch(ContentAsset<CustomEvent>(content, "Events/BattleStarted"),
                            ContentAsset<CustomEvent>(content, "Events/BattleFinished"), engine);
    const engine::Vector2 screen{static_cast<float>(engine::Screen::Width()),
                                 static_cast<float>(engine::Screen::Height())};
    engine.GetSubsystem<engine::InputSystem>().RunScript(RandomTouches(settings.seed, screen, settings.seconds));

    TouchLeg leg;
    StallWatch stall;
    int heardStarts = 0;
    int heardEnds = 0;
    while (engine.time() < settings.seconds) {
        engine.RunFrame();
        // The watch only counts, so comparing with the last count heard turns it into an event.
        // The entry starts as CutOff, which stays unless a result or a stall replaces it.
        if (watch.started() > heardStarts) {
            heardStarts = watch.started();
            leg.battles.push_back({stageNumber.Current(), BattleEnd::CutOff, watch.startedAt(), 0, {}});
            stall.Begin(engine.time());
        }
        if (watch.finished() > heardEnds) {
            heardEnds = watch.finished();
            // back() relies on a start having been heard first; a battle that starts and finishes
            // within one frame got its entry just above.
            TouchedBattle& ended = leg.battles.back();
            ended.end = watch.result() == RunResult::Victory ? BattleEnd::Victory : BattleEnd::Defeat;
            ended.seconds = watch.finishedAt() - ended.startedAt;
        }
        // fighting() is asked first, so that unchanging counts outside a battle are not taken for
        // a stall.
        if (watch.fighting() && stall.Stalled(engine.time(), battle, reinforcements, engine.world())) {
            TouchedBattle& stalled = leg.battles.back();
            stalled.end = BattleEnd::Stalled;
            stalled.seconds = engine.time() - stalled.startedAt;
            stalled.where = DescribeBattle(battle, reinforcements, engine.world());
            engine::Log::Warning("battle stalled: " + stalled.where);
            // Leaves the leg's seconds short of those asked for, from which RunRandomTouch works
            // out the time still to be played.
            break;
        }
    }
    // A battle cut off has no finish to measure to, so its length runs to the last frame: started
    // at 1700 s in a leg that ends at 1800, it gets 100.
    if (!leg.battles.empty() && leg.battles.back().end == BattleEnd::CutOff)
        leg.battles.back().seconds = engine.time() - leg.battles.back().startedAt;
    // May lie slightly past the settings' seconds, as the loop tests the time only before each
    // frame.
    leg.seconds = engine.time();
    leg.stage = stageNumber.Current();
    return leg;
}

}  // namespace karvold_app
