#include "tests/support/VirtualDisplay.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testing_support {
namespace {

constexpr const char* NO_DISPLAY = "no display server (install xvfb)";

pid_t serverPid = 0;

bool DisplayOpens(const char* name) {
    if (name == nullptr || *name == '\0') {
        return false;
    }
    Display* display = XOpenDisplay(name);
    if (display == nullptr) {
        return false;
    }
    XCloseDisplay(display);
    return true;
}

void StopServer() {
    if (serverPid > 0) {
        kill(serverPid, SIGTERM);
        waitpid(serverPid, nullptr, 0);
        serverPid = 0;
    }
}

// Xvfb writes the display number it chose to the descriptor given with -displayfd once it accepts connections.
std::string StartServer() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return NO_DISPLAY;
    }
    pid_t pid = fork();
    if (pid < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return NO_DISPLAY;
    }
    if (pid == 0) {
        close(pipeEnds[0]);
        int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    serverPid = pid;
    std::atexit(StopServer);

    std::string number;
    pollfd waiting{pipeEnds[0], POLLIN, 0};
    while (poll(&waiting, 1, 10000) > 0) {
        char c;
        if (read(pipeEnds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(pipeEnds[0]);
    if (number.empty()) {
        StopServer();
        return NO_DISPLAY;
    }
    std::string name = ":" + number;
    setenv("DISPLAY", name.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (!DisplayOpens(name.c_str())) {
        StopServer();
        return NO_DISPLAY;
    }
    return {};
}

// Mesa unloads its drivers before the leak checker reads the stacks of what they keep to the end; unmapped, those
// stacks name no library and pass every suppression in tests/lsan.supp. Held loaded, they are named and matched.
void KeepGlDriversLoaded() {
    for (const char* library : {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
        // A library that is not there is simply not held; the drawing tests find out for themselves.
        dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    }
}

}  // namespace

const std::string& VirtualDisplay::Ensure() {
    static const std::string answer = [] {
        KeepGlDriversLoaded();
        return DisplayOpens(std::getenv("DISPLAY")) ? std::string{} : StartServer();
    }();
    return answer;
}

}  // namespace testing_support
