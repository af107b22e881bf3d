/*
 * Builds an OpenGL context in steps that each need the one before: display, SDL video, hidden
 * window, context. The first step to fail leaves its reason in error_ and ends the constructor,
 * and the destructor releases only the handles that were made.
 */
#include "tests/support/GlTestContext.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>

#include "tests/support/VirtualDisplay.h"

namespace testing_support {
namespace {

// SDL's video stays up for the whole process: bringing it down and up between tests costs seconds under Mesa.
std::string InitVideo() {
    // The static initialiser runs once per process, so a failure is remembered too and later calls
    // return the same reason without a retry.
    static const std::string answer = [] {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return std::string("SDL video did not start: ") + SDL_GetError();
        }
        // Exit handlers run in reverse order of registration, so SDL quits before a display server
        // started earlier by VirtualDisplay::Ensure() is stopped.
        std::atexit(SDL_Quit);
        return std::string{};
    }();
    return answer;
}

}  // namespace

void KeepLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            // RTLD_NOLOAD loads nothing new; it reopens a library already mapped so that
            // RTLD_NODELETE applies to it. The main program is listed with an empty name and is
            // passed over.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

GlTestContext::GlTestContext(int width, int height) {
    error_ = VirtualDisplay::Ensure();
    if (!error_.empty()) {
        return;
    }
    error_ = InitVideo();
    if (!error_.empty()) {
        return;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("karvold-test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        error_ = std::string("no test window: ") + SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        error_ = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    KeepLoadedLibraries();
}

GlTestContext::~GlTestContext() {
    if (context_ != nullptr) {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

}  // namespace testing_support
