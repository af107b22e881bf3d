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

UiEventLog::UiEventLog(engine::ContentDatabase& content)
    : screenOpened_(content.FindAsset<EmptyEvent>("Events/ScreenOpened")),
      screenClosed_(content.FindAsset<EmptyEvent>("Events/ScreenClosed")),
      formOpened_(content.FindAsset<EmptyEvent>("Events/FormOpened")),
      formClosed_(content.FindAsset<EmptyEvent>("Events/FormClosed")),
      language_(content.FindAsset<TorvaneInt::EventSystem::StringEvent>("Events/LanguageSetting")) {
    Listen(true);
}

UiEventLog::~UiEventLog() {
    Listen(false);
}

void UiEventLog::Listen(bool on) {
    Wire(screenOpened_, EmptyHandler::Of<&UiEventLog::ScreenOpened>(this), on);
    Wire(screenClosed_, EmptyHandler::Of<&UiEventLog::ScreenClosed>(this), on);
    Wire(formOpened_, EmptyHandler::Of<&UiEventLog::FormOpened>(this), on);
    Wire(formClosed_, EmptyHandler::Of<&UiEventLog::FormClosed>(this), on);
    Wire(language_, StringHandler::Of<&UiEventLog::Language>(this), on);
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
