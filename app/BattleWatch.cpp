/*
 * Keeps the counts, times and latest result of battles by listening on two event channels from
 * construction to destruction; callers read them through the getters.
 */
#include "app/BattleWatch.h"

#include "game/data/GameEnums.h"
#include "platform/engine/Engine.h"

namespace karvold_app {

using CustomHandler = TorvaneInt::EventSystem::CustomEvent::Handler;

BattleWatch::BattleWatch(CustomEvent& started, CustomEvent& finished, const engine::Engine& engine)
    : startedChannel_(started), finishedChannel_(finished), engine_(engine) {
    startedChannel_.Subscribe(CustomHandler::Of<&BattleWatch::Started>(this));
    finishedChannel_.Subscribe(CustomHandler::Of<&BattleWatch::Finished>(this));
}

BattleWatch::~BattleWatch() {
    // The handler is rebuilt from the same method and object as in the constructor, so that it
    // names the same subscription.
    startedChannel_.Unsubscribe(CustomHandler::Of<&BattleWatch::Started>(this));
    finishedChannel_.Unsubscribe(CustomHandler::Of<&BattleWatch::Finished>(this));
}

void BattleWatch::Started(engine::Object*, const std::any&) {
    ++started_;
    startedAt_ = engine_.time();
    result_ = RunResult::Unfinished;
}

void BattleWatch::Finished(engine::Object*, const std::any& payload) {
    // The pointer form gives null when the payload holds another type; that, like every result but
    // Victory, is recorded as Defeat.
    const auto* value = std::any_cast<Project_Karvold::BattleResults>(&payload);
    ++finished_;
    finishedAt_ = engine_.time();
    result_ = value && *value == Project_Karvold::BattleResults::Victory ? RunResult::Victory : RunResult::Defeat;
}

}  // namespace karvold_app
