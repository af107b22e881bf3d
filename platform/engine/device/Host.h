#pragma once

#include <string_view>

#include "platform/engine/device/ProcessLauncher.h"

namespace engine {

class Services;

// The running application as the engine's host sees it: the frame rate the game asks for, and the door to
// the desktop for web addresses.
class HostState {
public:
    static constexpr int PLATFORM_DEFAULT_FRAME_RATE = -1;
    static constexpr const char* ADDRESS_OPENER = "xdg-open";

    // The launcher starts the desktop's opener; tests pass one that records instead.
    explicit HostState(ProcessLauncher launcher = LaunchDetached);

    // Frames per second the game asks for; PLATFORM_DEFAULT_FRAME_RATE (or any value below 1) leaves it to the
    // platform.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // Hands an http or https address (scheme in any case) to the desktop's opener. Anything else, and any
    // address with a space, a control character or a byte outside printable ASCII (encode those as %XX), is
    // refused and logged: such text is never passed on. True when the opener was started.
    bool OpenAddress(std::string_view url);

    // True for the addresses OpenAddress hands on.
    static bool IsOpenableAddress(std::string_view url);

private:
    ProcessLauncher launcher_;
    int targetFrameRate_ = PLATFORM_DEFAULT_FRAME_RATE;
};

// The application as the game reaches it: static operations on the state the host installed. Using them while
// none is installed throws InvalidOperationError.
class Host {
public:
    // nullptr uninstalls. The caller keeps the state alive while it is installed.
    static void Use(HostState* state);
    static HostState* Current();

    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool OpenAddress(std::string_view url);
};

// The host the objects of a world run under (Services.h); none is an InvalidOperationError.
HostState& HostIn(const Services& services);

}  // namespace engine
