/*
 * Static calls on Host go to whichever HostState is installed, while HostIn finds one through
 * Services instead. The state keeps the frame rate the game asks for and passes web addresses to
 * its launcher, after a check that lets through only printable ASCII with an http or https scheme.
 * A state must be installed before the frame rate or an address is touched through Host; otherwise
 * State() throws with the kNoHost text.
 */
#include "platform/engine/device/Host.h"

#include "platform/engine/Engine.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/engine/Errors.h"
#include "platform/engine/Installed.h"
#include "platform/engine/Log.h"
#include "platform/engine/Services.h"

namespace engine {

namespace {

constexpr const char* kNoHost = "No application is in use: the host must call Host::Use with its state first.";

HostState& State() {
    return Installed<HostState>::Get(kNoHost);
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
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            printable += c;
        } else {
            // Five chars hold the backslash, the x, two hex digits and the closing zero: byte 0x1B
            // comes out as \x1B.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            printable += escaped;
        }
    }
    return printable;
}

}  // namespace

HostState::HostState(ProcessLauncher launcher) : launcher_(std::move(launcher)) {
    // Calling an empty std::function throws, so an empty launcher is replaced by the real one
    // here.
    if (!launcher_) {
        launcher_ = LaunchDetached;
    }
}

bool HostState::IsOpenableAddress(std::string_view url) {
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

bool HostState::OpenAddress(std::string_view url) {
    if (!IsOpenableAddress(url)) {
        Log::Warning("Refused to open '" + Printable(url) +
                     "': only http and https addresses without spaces or control characters are opened.");
        return false;
    }
    // The result tells that the opener started, not that a page was shown.
    return launcher_({ADDRESS_OPENER, std::string(url)});
}

void Host::Use(HostState* state) {
    Installed<HostState>::Use(state);
}
HostState* Host::Current() {
    return Installed<HostState>::Current();
}
int Host::TargetFrameRate() {
    return State().TargetFrameRate();
}
void Host::SetTargetFrameRate(int framesPerSecond) {
    State().SetTargetFrameRate(framesPerSecond);
    // The running engine paces its frames by it, the virtual clock included.
    if (Engine* running = Engine::TryCurrent())
        running->SetTargetFrameRate(framesPerSecond);
}
bool Host::OpenAddress(std::string_view url) {
    return State().OpenAddress(url);
}

HostState& HostIn(const Services& services) {
    return services.Get<HostState>(kNoHost);
}

}  // namespace engine
