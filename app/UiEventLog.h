#pragma once

#include <any>
#include <string>

#include "core/events/Channels.h"
#include "platform/engine/content/ContentDatabase.h"

namespace Project_Karvold {
class PlayerStageNumber;
}

namespace karvold_app {

// Writes to the log every screen and form that opens or closes, every language change, the stage the lobby opens
// on, the start and end of each battle with its result, and each spawn sequence with the units it spawned, as the
// content's channels announce them, so that a headless run shows what its input script did to the game.
class UiEventLog {
public:
    explicit UiEventLog(engine::ContentDatabase& content);
    ~UiEventLog();
    UiEventLog(const UiEventLog&) = delete;
    UiEventLog& operator=(const UiEventLog&) = delete;

private:
    using EmptyEvent = TorvaneInt::EventSystem::EmptyEvent;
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
    int spawnedInSequence_ = 0;
};

}  // namespace karvold_app
