#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "core/events/Channels.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/content/Scenes.h"

namespace Project_Karvold {
class PlayerStageNumber;
}

namespace engine {
class TypeRegistry;
}

namespace karvold_app {

// What the log heard that moves the game from one place to the next, for a caller waiting for it to settle.
enum class UiEvent { Opened, Closed, BattleStarted, BattleFinished };

// Writes to the log every screen and form that opens or closes, every language change, the stage the lobby opens
// on, the start and end of each battle with its result, and each spawn sequence with the units it spawned, as the
// content's channels announce them, so that a headless run shows what its input script did to the game. In a scene
// with the forms framework's manager it writes the manager's forms opening and closing (those the scene shows from the
// start open as it comes in), and every tab they choose.
// `heard`, when given, is told each screen or form opening or closing and each battle's start and end as it is written.
class UiEventLog {
public:
    UiEventLog(engine::ContentDatabase& content, engine::Scenes& scenes, std::function<void(UiEvent)> heard = {});
    ~UiEventLog();
    UiEventLog(const UiEventLog&) = delete;
    UiEventLog& operator=(const UiEventLog&) = delete;

private:
    using EmptyEvent = TorvaneInt::EventSystem::EmptyEvent;
    const engine::TypeRegistry& types_;  // names the senders
    using EventArgs = TorvaneInt::EventSystem::EventArgs;

    void Listen(bool on);
    void ScreenOpened(engine::Object* sender, const EventArgs*);
    void ScreenClosed(engine::Object* sender, const EventArgs*);
    void FormOpened(engine::Object* sender, const EventArgs*);
    void FormClosed(engine::Object* sender, const EventArgs*);
    void Language(engine::Object* sender, const std::string& language);
    void BattleStarted(engine::Object* sender, const std::any& data);
    void BattleFinished(engine::Object* sender, const std::any& result);
    void SpawnStarted(engine::Object* sender, const EventArgs*);
    void SpawnFinished(engine::Object* sender, const EventArgs*);
    void UnitSpawned(engine::Object* sender, const std::any& unit);
    void HearFormsFramework(engine::World& world);
    void Tell(UiEvent event) const;

    EmptyEvent* screenOpened_;
    EmptyEvent* screenClosed_;
    EmptyEvent* formOpened_;
    EmptyEvent* formClosed_;
    TorvaneInt::EventSystem::StringEvent* language_;
    TorvaneInt::EventSystem::CustomEvent* battleStarted_;
    TorvaneInt::EventSystem::CustomEvent* battleFinished_;
    EmptyEvent* spawnStarted_;
    EmptyEvent* spawnFinished_;
    TorvaneInt::EventSystem::CustomEvent* unitSpawned_;
    Project_Karvold::PlayerStageNumber* stageNumber_;
    std::function<void(UiEvent)> heard_;
    int spawnedInSequence_ = 0;
    // The scene's components may call back after this log is gone: they hold on to this token, not to the log.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    engine::Ref<engine::Object> heardManager_;
};

}  // namespace karvold_app
