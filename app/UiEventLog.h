#pragma once

#include <string>

#include "core/events/Channels.h"
#include "platform/engine/content/ContentDatabase.h"

namespace karvold_app {

// Writes to the log every screen and form that opens or closes and every language change, as the content's
// channels announce them, so that a headless run shows what its input script did to the UI.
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

    EmptyEvent* screenOpened_;
    EmptyEvent* screenClosed_;
    EmptyEvent* formOpened_;
    EmptyEvent* formClosed_;
    TorvaneInt::EventSystem::StringEvent* language_;
};

}  // namespace karvold_app
