/*
 * Forwards the game's static calls to the ApplicationState the host installed, looking it up
 * afresh on each call. A web address passes through two stages: a check of its bytes, scheme and
 * host decides whether it may leave the game, and only then does the launcher get it as an
 * argument of the desktop's opener. A new frame rate is stored in the state and also handed to an
 * engine that is already running.
 */
#include "platform/engine/device/Application.h"

#include "platform/engine/Engine.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/engine/Errors.h"
#include "platform/engine/Installed.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

ApplicationState& State() {
    return Installed<ApplicationState>::Get(
        "No application is in use: the host must call Application::Use with its state first.");
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// A refused address goes to the log with its odd bytes spelled out, so that it cannot play with the terminal.
std::string Printable(std::string_view text) {
    std::string printable;
    for (const char c : text) {
        // Where char is signed, byte 0xE9 would reach %02X as a negative int and come out as \xFF.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            printable += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            printable += escaped;
        }
    }
    return printable;
}

}  // namespace

ApplicationState::ApplicationState(ProcessLauncher launcher) : launcher_(std::move(launcher)) {
    // Calling an empty std::function throws, so an empty launcher is replaced by the real one.
    if (!launcher_) {
        launcher_ = LaunchDetached;
    }
}

bool ApplicationState::IsOpenableUrl(std::string_view url) {
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte >= 0x7f) {
            return false;
        }
    }
    std::string_view rest;
    if (StartsWithIgnoringCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithIgnoringCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // There must be a host.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

bool ApplicationState::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open '" + Printable(url) +
                     "': only http and https addresses without spaces or control characters are opened.");
        return false;
    }
    // The address is an argument of its own and begins with its scheme, so the opener cannot take
    // it for an option.
    return launcher_({URL_OPENER, std::string(url)});
}

void Application::Use(ApplicationState* state) {
    Installed<ApplicationState>::Use(state);
}
ApplicationState* Application::Current() {
    return Installed<ApplicationState>::Current();
}
int Application::TargetFrameRate() {
    return State().TargetFrameRate();
}
// The state comes first: with none installed, State() throws before the engine is touched.
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().SetTargetFrameRate(framesPerSecond);
    // The running engine paces its frames by it, the virtual clock included.
    if (Engine* running = Engine::TryCurrent())
        running->SetTargetFrameRate(framesPerSecond);
}
bool Application::OpenURL(std::string_view url) {
    return State().OpenURL(url);
}

}  // namespace engine
