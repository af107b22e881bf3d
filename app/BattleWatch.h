#pragma once

#include <any>

#include "app/RunOutcome.h"
#include "core/events/Channels.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace karvold_app {

// Hears the battles of a run start and end, for a caller that plays them from outside the game.
class BattleWatch {
public:
    using CustomEvent = TorvaneInt::EventSystem::CustomEvent;

    BattleWatch(CustomEvent& started, CustomEvent& finished, const engine::Engine& engine);
    ~BattleWatch();
    BattleWatch(const BattleWatch&) = delete;
    BattleWatch& operator=(const BattleWatch&) = delete;

    int started() const { return started_; }
    int finished() const { return finished_; }
    // Between a battle's start and its result.
    bool fighting() const { return started_ > finished_; }
    // The game times at which the latest battle started and ended.
    double startedAt() const { return startedAt_; }
    double finishedAt() const { return finishedAt_; }
    // The latest battle's; Unfinished until one has ended.
    RunResult result() const { return result_; }

private:
    void Started(engine::Object*, const std::any&);
    void Finished(engine::Object*, const std::any& payload);

    CustomEvent& startedChannel_;
    CustomEvent& finishedChannel_;
    const engine::Engine& engine_;
    int started_ = 0;
    int finished_ = 0;
    double startedAt_ = 0;
    double finishedAt_ = 0;
    RunResult result_ = RunResult::Unfinished;
};

}  // namespace karvold_app
