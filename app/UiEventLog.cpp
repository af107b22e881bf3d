#include "app/UiEventLog.h"

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace karvold_app {

namespace {

using EmptyHandler = TorvaneInt::EventSystem::EmptyEvent::Handler;
using StringHandler = TorvaneInt::EventSystem::StringEvent::Handler;

std::string TypeOf(const engine::Object* sender) {
    if (sender == nullptr)
        return "nothing";
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().TypeOf(*sender);
    return type ? type->name : "an unregistered type";
}

void Write(const char* what, const engine::Object* sender) {
    engine::Log::Info(std::string(what) + ": " + TypeOf(sender) + (sender ? " '" + sender->name() + "'" : ""));
}

}  // namespace

UiEventLog::UiEventLog(engine::ContentDatabase& content)
    : screenOpened_(content.FindAsset<EmptyEvent>("Events/ScreenOpened")),
      screenClosed_(content.FindAsset<EmptyEvent>("Events/ScreenClosed")),
      formOpened_(content.FindAsset<EmptyEvent>("Events/FormOpened")),
      formClosed_(content.FindAsset<EmptyEvent>("Events/FormClosed")),
      language_(content.FindAsset<TorvaneInt::EventSystem::StringEvent>("Events/LanguageSetting")) {
    if (screenOpened_)
        screenOpened_->Subscribe(EmptyHandler::Of<&UiEventLog::ScreenOpened>(this));
    if (screenClosed_)
        screenClosed_->Subscribe(EmptyHandler::Of<&UiEventLog::ScreenClosed>(this));
    if (formOpened_)
        formOpened_->Subscribe(EmptyHandler::Of<&UiEventLog::FormOpened>(this));
    if (formClosed_)
        formClosed_->Subscribe(EmptyHandler::Of<&UiEventLog::FormClosed>(this));
    if (language_)
        language_->Subscribe(StringHandler::Of<&UiEventLog::Language>(this));
}

UiEventLog::~UiEventLog() {
    if (screenOpened_)
        screenOpened_->Unsubscribe(EmptyHandler::Of<&UiEventLog::ScreenOpened>(this));
    if (screenClosed_)
        screenClosed_->Unsubscribe(EmptyHandler::Of<&UiEventLog::ScreenClosed>(this));
    if (formOpened_)
        formOpened_->Unsubscribe(EmptyHandler::Of<&UiEventLog::FormOpened>(this));
    if (formClosed_)
        formClosed_->Unsubscribe(EmptyHandler::Of<&UiEventLog::FormClosed>(this));
    if (language_)
        language_->Unsubscribe(StringHandler::Of<&UiEventLog::Language>(this));
}

void UiEventLog::ScreenOpened(engine::Object* sender, const EventArgs*) {
    Write("screen opened", sender);
}

void UiEventLog::ScreenClosed(engine::Object* sender, const EventArgs*) {
    Write("screen closed", sender);
}

void UiEventLog::FormOpened(engine::Object* sender, const EventArgs*) {
    Write("form opened", sender);
}

void UiEventLog::FormClosed(engine::Object* sender, const EventArgs*) {
    Write("form closed", sender);
}

void UiEventLog::Language(engine::Object*, const std::string& language) {
    engine::Log::Info("language: " + language);
}

}  // namespace karvold_app
