/*
 * Turns the events of screens, forms, battles, spawns and language into log lines, and tells some
 * of them to an optional caller. Channels found in the content are subscribed in the constructor
 * and dropped in the destructor through one wiring routine. The forms manager and its forms are
 * heard separately, hooked up when a scene has loaded, through callbacks that check a shared token
 * before they touch the log. Both routes end in the same form methods, so their lines look alike.
 * The content must outlive the log, since the destructor still reaches its channels.
 */
#include "app/UiEventLog.h"

#include <utility>

#include "game/data/GameEnums.h"
#include "game/data/PlayerStageNumber.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/framework/UIForm.h"
#include "ui/framework/UIManager.h"

namespace karvold_app {

namespace {

using EmptyHandler = TorvaneInt::EventSystem::EmptyEvent::Handler;
using StringHandler = TorvaneInt::EventSystem::StringEvent::Handler;
using CustomHandler = TorvaneInt::EventSystem::CustomEvent::Handler;
using CustomEvent = TorvaneInt::EventSystem::CustomEvent;

// The registry looks up the object's actual type, so a null sender has to be answered before it is
// dereferenced.
std::string TypeOf(const engine::TypeRegistry& types, const engine::Object* sender) {
    if (sender == nullptr)
        return "nothing";
    const engine::TypeInfo* type = types.TypeOf(*sender);
    return type ? type->name : "an unregistered type";
}

// Gives, for example, "screen opened: LobbyScreen 'Main'", or "screen opened: nothing" without a
// name when the sender is null.
void Write(const engine::TypeRegistry& types, const char* what, const engine::Object* sender) {
    engine::Log::Info(std::string(what) + ": " + TypeOf(types, sender) + (sender ? " '" + sender->name() + "'" : ""));
}

// A channel the content may lack is simply not heard.
template <class Channel, class Handler>
void Wire(Channel* channel, const Handler& handler, bool on) {
    if (channel == nullptr)
        return;
    if (on)
        channel->Subscribe(handler);
    else
        channel->Unsubscribe(handler);
}

}  // namespace

// Subscribing waits for the body, when the members the handlers use are all set. The scene
// callback takes the world that is current now by reference, so the engine must exist before this
// log does.
UiEventLog::UiEventLog(engine::ContentDatabase& content, engine::Scenes& scenes, std::function<void(UiEvent)> heard)
    : types_(content.types()),
      screenOpened_(content.FindAsset<EmptyEvent>("Events/ScreenOpened")),
      screenClosed_(content.FindAsset<EmptyEvent>("Events/ScreenClosed")),
      formOpened_(content.FindAsset<EmptyEvent>("Events/FormOpened")),
      formClosed_(content.FindAsset<EmptyEvent>("Events/FormClosed")),
      language_(content.FindAsset<TorvaneInt::EventSystem::StringEvent>("Events/LanguageSetting")),
      battleStarted_(content.FindAsset<CustomEvent>("Events/BattleStarted")),
      battleFinished_(content.FindAsset<CustomEvent>("Events/BattleFinished")),
      spawnStarted_(content.FindAsset<EmptyEvent>("Events/SpawnStarted")),
      spawnFinished_(content.FindAsset<EmptyEvent>("Events/SpawnFinished")),
      unitSpawned_(content.FindAsset<CustomEvent>("Events/UnitSpawned")),
      stageNumber_(content.FindAsset<Project_Karvold::PlayerStageNumber>("Entities/PlayerStageNumber")),
      heard_(std::move(heard)) {
    Listen(true);
    engine::World& world = engine::Engine::Current().world();
    // This callback is not removed from the list when the log goes; the expired token is what
    // keeps it from using a dead `this`.
    scenes.sceneLoaded.push_back([this, alive = std::weak_ptr<int>(alive_), &world](const engine::Scene&) {
        if (alive.lock())
            HearFormsFramework(world);
    });
}

void UiEventLog::HearFormsFramework(engine::World& world) {
    using TorvaneInt::UI::UIForm;
    using TorvaneInt::UI::UIManager;
    UIManager* manager = UIManager::Instance();
    // A further scene load that finds the same manager stops here; otherwise its callbacks would
    // be added again and each form would be logged twice.
    if (manager == nullptr || heardManager_.Get() == manager)
        return;
    heardManager_ = manager;
    const std::weak_ptr<int> alive = alive_;
    manager->OnFormOpened.Add([this, alive](UIManager&, UIForm& form) {
        if (alive.lock())
            FormOpened(&form, nullptr);
    });
    manager->OnFormClosed.Add([this, alive](UIManager&, UIForm& form) {
        if (alive.lock())
            FormClosed(&form, nullptr);
    });
    // Tab changes are heard on each form itself. The callback holds a Ref and the token but not
    // `this`, as it needs nothing from the log.
    for (engine::SceneObject* root : world.RootObjects())
        for (UIForm* form : root->FindAllInChildren<UIForm>(true)) {
            // Closing writes -1, "no tab": only the tabs chosen are told.
            form->currentTabNumber.AfterChange.Add([alive, form = engine::Ref<UIForm>(form)](const int& tab) {
                // Choosing tab 2 of a form named Shop writes "form tab: 'Shop' 2"; tab 0 is a real
                // tab and is written too.
                if (alive.lock() && form && tab >= 0)
                    engine::Log::Info("form tab: '" + form->name() + "' " + std::to_string(tab));
            });
            // A form the scene shows from the start was never opened through the manager, which alone tells of it.
            if (form->sceneObject().IsActiveInTree())
                FormOpened(form, nullptr);
        }
}

void UiEventLog::Tell(UiEvent event) const {
    // The callback is optional, and calling an empty std::function would throw.
    if (heard_)
        heard_(event);
}

// Takes back the channel subscriptions, which were made with `this`. The scene, manager and tab
// callbacks stay where they are and fall silent once alive_ is destroyed.
UiEventLog::~UiEventLog() {
    Listen(false);
}

// The handlers are built anew for each call, so unsubscribing depends on two handlers of the same
// method and object counting as equal. A channel added here is covered in both directions.
void UiEventLog::Listen(bool on) {
    Wire(screenOpened_, EmptyHandler::Of<&UiEventLog::ScreenOpened>(this), on);
    Wire(screenClosed_, EmptyHandler::Of<&UiEventLog::ScreenClosed>(this), on);
    Wire(formOpened_, EmptyHandler::Of<&UiEventLog::FormOpened>(this), on);
    Wire(formClosed_, EmptyHandler::Of<&UiEventLog::FormClosed>(this), on);
    Wire(language_, StringHandler::Of<&UiEventLog::Language>(this), on);
    Wire(battleStarted_, CustomHandler::Of<&UiEventLog::BattleStarted>(this), on);
    Wire(battleFinished_, CustomHandler::Of<&UiEventLog::BattleFinished>(this), on);
    Wire(spawnStarted_, EmptyHandler::Of<&UiEventLog::SpawnStarted>(this), on);
    Wire(spawnFinished_, EmptyHandler::Of<&UiEventLog::SpawnFinished>(this), on);
    Wire(unitSpawned_, CustomHandler::Of<&UiEventLog::UnitSpawned>(this), on);
}

void UiEventLog::ScreenOpened(engine::Object* sender, const EventArgs*) {
    Tell(UiEvent::Opened);
    Write(types_, "screen opened", sender);
    // The sender is matched by its exact registered name, so renaming that type silently loses the
    // stage line.
    if (stageNumber_ && TypeOf(types_, sender) == "LobbyScreen")
        engine::Log::Info("lobby stage: " + std::to_string(stageNumber_->Current()));
}

void UiEventLog::ScreenClosed(engine::Object* sender, const EventArgs*) {
    Tell(UiEvent::Closed);
    Write(types_, "screen closed", sender);
}

// Also called directly for the manager's forms, with null in place of the event arguments, so the
// arguments must stay unused.
void UiEventLog::FormOpened(engine::Object* sender, const EventArgs*) {
    Tell(UiEvent::Opened);
    Write(types_, "form opened", sender);
}

void UiEventLog::FormClosed(engine::Object* sender, const EventArgs*) {
    Tell(UiEvent::Closed);
    Write(types_, "form closed", sender);
}

void UiEventLog::Language(engine::Object*, const std::string& language) {
    engine::Log::Info("language: " + language);
}

void UiEventLog::BattleStarted(engine::Object*, const std::any&) {
    Tell(UiEvent::BattleStarted);
    // The stage is read when the battle starts; without the stage asset the line ends in "?".
    engine::Log::Info("battle started: stage " + (stageNumber_ ? std::to_string(stageNumber_->Current()) : "?"));
}

void UiEventLog::BattleFinished(engine::Object*, const std::any& result) {
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing. A value of the right type other than Victory is written as Defeat.
    const auto* value = std::any_cast<Project_Karvold::BattleResults>(&result);
    const char* name = !value                                              ? "an unknown result"
                       : *value == Project_Karvold::BattleResults::Victory ? "Victory"
                                                                           : "Defeat";
    engine::Log::Info(std::string("battle finished: ") + name);
    Tell(UiEvent::BattleFinished);
}

void UiEventLog::SpawnStarted(engine::Object*, const EventArgs*) {
    // The count restarts here and not at the finish: three units after this give "spawn finished:
    // 3 units", and units spawned between sequences are wiped by the next start.
    spawnedInSequence_ = 0;
    engine::Log::Info("spawn started");
}

void UiEventLog::UnitSpawned(engine::Object*, const std::any&) {
    ++spawnedInSequence_;
}

void UiEventLog::SpawnFinished(engine::Object*, const EventArgs*) {
    engine::Log::Info("spawn finished: " + std::to_string(spawnedInSequence_) + " units");
}

}  // namespace karvold_app
