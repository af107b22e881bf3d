/*
 * Opens an SDL window with a GL context, turns its events into engine input and shows finished
 * frames. Three spaces meet here: window coordinates from mouse events, drawable pixels from the
 * top left, and picture pixels from the bottom left, which the engine gets. State holds the sizes
 * that link them, and ReadSize refreshes them together. In a frame, PumpEvents comes before
 * drawing, and ReadPixels has to come before Present, which swaps the back buffer away.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include "platform/render/gl/GlApi.h"

#include <cmath>
#include <cstdint>

#include "platform/engine/Errors.h"
#include "platform/render/Letterbox.h"

namespace render {

namespace {

// The message in CheckDef spells these two limits out, so change them together.
constexpr float MIN_ASPECT = 0.1f;
constexpr float MAX_ASPECT = 10.0f;

void CheckDef(const WindowDef& def) {
    const auto side = [](int value, const char* name) {
        if (value < 1 || value > WindowDef::MAX_SIDE) {
            throw engine::ArgumentError("The window's " + std::string(name) + " must be 1 .. " +
                                            std::to_string(WindowDef::MAX_SIDE) + ", not " + std::to_string(value) +
                                            ".",
                                        name);
        }
    };
    side(def.width, "width");
    side(def.height, "height");
    // Phrased as what is allowed and then negated, so that NaN, which fails every comparison, is
    // refused too.
    if (!(def.aspect == 0 || (def.aspect >= MIN_ASPECT && def.aspect <= MAX_ASPECT))) {
        throw engine::ArgumentError(
            "The window's aspect must be 0 (fill) or 0.1 .. 10, not " + std::to_string(def.aspect) + ".", "aspect");
    }
}

// By where the key sits, so that a layout other than US still finds its letters.
engine::KeyCode KeyFor(SDL_Scancode code) {
    using engine::KeyCode;
    // Works by offset, so both enums must list the letters in the same order: C is 2 past
    // SDL_SCANCODE_A and becomes KeyCode::A + 2.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
    }
    // SDL puts 0 after 9 while KeyCode puts Alpha0 before Alpha1, so 0 cannot share this offset
    // and has its own case below.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

}  // namespace

// Owns the SDL window, the context and one start of the video subsystem. Open fills it step by
// step, and the destructor copes with a half-filled one, so each failed step can simply return.
struct Window::State {
    WindowDef def;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool closeRequested = false;
    int windowWidth = 0;  // screen coordinates, which mouse events use
    int windowHeight = 0;
    // In pixels; on a high-DPI screen larger than the window size above.
    int drawableWidth = 0;
    int drawableHeight = 0;
    // The part of the drawable the game draws in; ReadSize derives it from the drawable size and
    // def.aspect.
    Viewport picture;
    // In Hz; 0 while the display has not told it.
    int refreshRate = 0;
    // Kept between events because a motion event has to report the button state along with the new
    // position.
    bool mouseHeld = false;
    engine::Vector2 mouse;  // drawable pixels from the top-left corner

    // Undone in reverse order of making: the context needs its window, and both need the video
    // subsystem. SDL counts subsystem starts, so this quit matches the single init in Open.
    ~State() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // From window coordinates to drawable pixels: with a window 800 wide and a drawable 1600 wide,
    // x = 100 becomes 200. A window size of 0 scales by 1 instead of dividing by zero.
    engine::Vector2 FromWindow(float x, float y) const {
        const float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1;
        const float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1;
        return {x * sx, y * sy};
    }
    engine::Vector2 Picture(engine::Vector2 drawable) const {
        return PicturePoint(picture, drawableHeight, drawable.x, drawable.y);
    }
    // Both sizes and the picture are renewed in one go; a stale one among them would put the
    // pointer in the wrong place.
    void ReadSize() {
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        picture = Letterbox(drawableWidth, drawableHeight, def.aspect);
    }
    // When SDL cannot tell the display or its mode, the last known rate stays.
    void ReadRefreshRate() {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
            refreshRate = mode.refresh_rate;
        }
    }
};

// A bad definition throws from CheckDef; a failure of the system instead returns null with the
// reason in `problem`. On success the context is current on the calling thread and the sizes are
// already read, so viewport() can be used before the first PumpEvents.
std::unique_ptr<Window> Window::Open(const WindowDef& def, std::string& problem) {
    CheckDef(def);
    // A touch screen's fingers come as touch events of their own: mouse events made up from them would be a second,
    // phantom finger, and mouse-made touches one more.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem = std::string("no display: SDL cannot start its video (") + SDL_GetError() +
                  "); is DISPLAY set to a running X server (or run under xvfb-run)?";
        return nullptr;
    }
    // Made only once video has started, because its destructor stops video again; the return above
    // has nothing to undo.
    auto state = std::make_unique<State>();
    state->def = def;
    // Without a display SDL falls back to drivers that draw nowhere: fine for a hidden window, not for one to play in.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!def.hidden && (driver == "offscreen" || driver == "dummy")) {
        problem = "no display: SDL found none and chose its \"" + driver +
                  "\" driver; is DISPLAY set to a running X server (or run under xvfb-run)?";
        return nullptr;
    }
    // SDL reads these attributes when it makes the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
#ifdef __EMSCRIPTEN__
    // WebGL 2 corresponds to OpenGL ES 3.0, hence the different version and profile in the
    // browser.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // With ALLOW_HIGHDPI the drawable can have more pixels than the window has coordinates, which
    // is why FromWindow scales.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= def.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (def.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    state->window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                                     def.height, flags);
    if (state->window == nullptr) {
        problem = std::string("the window cannot be made: ") + SDL_GetError();
        return nullptr;
    }
    state->context = SDL_GL_CreateContext(state->window);
#ifdef __EMSCRIPTEN__
    if (state->context == nullptr) {
        problem = std::string("no WebGL 2 context: ") + SDL_GetError() +
                  " (the browser has WebGL 2 switched off, or no GPU it trusts)";
        return nullptr;
    }
    SDL_GL_MakeCurrent(state->window, state->context);
    // The browser paces the frames itself, by its animation frames: there is no swap interval to set.
#else
    if (state->context == nullptr) {
        problem = std::string("no OpenGL 3.3 core context: ") + SDL_GetError() +
                  " (without a GPU, Mesa's software renderer needs libgl1-mesa-dri)";
        return nullptr;
    }
    SDL_GL_MakeCurrent(state->window, state->context);
    // epoxy gives ten times the major version plus the minor: 3.1 is 31, is refused and is printed
    // as "3.1". It asks the current context, so MakeCurrent comes first.
    if (epoxy_gl_version() < 33) {
        problem = "the OpenGL context is version " + std::to_string(epoxy_gl_version() / 10) + "." +
                  std::to_string(epoxy_gl_version() % 10) + ", the game needs 3.3";
        return nullptr;
    }
    // Late-swap tearing where the driver has it, else plain vsync; a driver with neither just runs unsynchronised.
    if (def.vsync && SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    } else if (!def.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
#endif
    state->ReadRefreshRate();
    state->ReadSize();
    return std::unique_ptr<Window>(new Window(std::move(state)));
}

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defaulted here, where State is complete, as unique_ptr needs to delete it.
Window::~Window() = default;

// The engine is told the picture's size, not the drawable's, so that its screen matches the
// pointer positions it gets. An unknown refresh rate leaves the engine's value alone.
void Window::UpdateSize(engine::ScreenState& screen) {
    State& s = *state_;
    s.ReadSize();
    screen.SetSize(s.picture.width, s.picture.height);
    if (s.refreshRate > 0) {
        screen.SetRefreshRate(s.refreshRate);
    }
}

// Drains SDL's queue and returns false once closing has been asked for. The flag is not cleared
// here, so later calls return false as well.
bool Window::PumpEvents(engine::InputSystem& input, engine::ScreenState& screen) {
    State& s = *state_;
    // Sizes come first, so that the events below are converted with current ones.
    UpdateSize(screen);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                s.closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    s.closeRequested = true;
                } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Done at once rather than after the loop, so that pointer events later in the
                    // queue use the new size.
                    UpdateSize(screen);
                } else if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                    // Another display may have another refresh rate and pixel density.
                    s.ReadRefreshRate();
                    UpdateSize(screen);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Releases seen by another window never come here: nothing stays held.
                    s.mouseHeld = false;
                    // The pointer is released where it last was, without jumping.
                    input.SetPointer(s.Picture(s.mouse), false);
                    // Starts at 1 to skip KeyCode::None and stops before Count, which is not a
                    // key.
                    for (int key = 1; key < static_cast<int>(engine::KeyCode::Count); ++key) {
                        input.SetKey(static_cast<engine::KeyCode>(key), false);
                    }
                }
                break;
            case SDL_MOUSEMOTION:
                // Mouse events SDL makes up from touches are skipped, as the finger cases below
                // report those touches already.
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    s.mouse = s.FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                    input.SetPointer(s.Picture(s.mouse), s.mouseHeld);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                    s.mouseHeld = event.type == SDL_MOUSEBUTTONDOWN;
                    // The position is taken from the button event too, so that a click counts
                    // where it happened even with no motion event before it.
                    s.mouse = s.FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                    input.SetPointer(s.Picture(s.mouse), s.mouseHeld);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Fingers come in 0..1 of the window; touch devices each number their own fingers.
                const engine::Vector2 at{event.tfinger.x * static_cast<float>(s.drawableWidth),
                                         event.tfinger.y * static_cast<float>(s.drawableHeight)};
                const std::int64_t finger = static_cast<std::int64_t>(event.tfinger.touchId) * 1000003 +
                                            static_cast<std::int64_t>(event.tfinger.fingerId);
                // Lifting a finger still carries its last position, so the touch ends where the
                // finger left.
                input.SetWindowTouch(finger, s.Picture(at), event.type != SDL_FINGERUP);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // SDL repeats KEYDOWN while a key is held, so SetKey can get true several times
                // before one false. Keys without a code arrive as None.
                input.SetKey(KeyFor(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }
    return !s.closeRequested;
}

bool Window::closeRequested() const {
    return state_->closeRequested;
}
Viewport Window::viewport() const {
    return state_->picture;
}
int Window::drawableWidth() const {
    return state_->drawableWidth;
}
int Window::drawableHeight() const {
    return state_->drawableHeight;
}
int Window::refreshRate() const {
    return state_->refreshRate;
}
const char* Window::glRenderer() const {
    // The string belongs to GL and must not be freed; the context has to be current.
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

// Copies the picture, without its bars, out of the back buffer. It has to run after drawing and
// before Present, since the back buffer's content is undefined after a swap.
Image Window::ReadPixels() const {
    const Viewport& v = state_->picture;
    Image image{v.width, v.height, std::vector<std::uint8_t>(Image::ByteCount(v.width, v.height))};
    // A minimised window has an empty picture; it gives an image without pixels and no GL call is
    // made.
    if (image.rgba.empty()) {
        return image;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Makes GL pack rows without padding. Under an alignment of 8, a picture 3 pixels wide would
    // take 16 bytes a row instead of 12 and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(v.x, v.y, v.width, v.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL's rows run bottom first.
    const std::size_t row = static_cast<std::size_t>(v.width) * 4;
    // Swaps rows from the outside in: of 5 rows, 0 goes with 4 and 1 with 3, and row 2 stays.
    for (int top = 0, bottom = v.height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top)),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top + 1)),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(bottom)));
    }
    // The drawable may keep alpha below 1 where the picture blended; a screenshot is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

void Window::BindFramebuffer() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Window::Finish() const {
    // Blocks until the GPU has carried out all commands given so far.
    glFinish();
}

// Paints the bars and then swaps. The bars are painted anew each time, since a swap need not
// preserve the back buffer and drawing within the picture does not cover them.
void Window::Present() {
    const State& s = *state_;
    const Viewport& v = s.picture;
    if (v.width != s.drawableWidth || v.height != s.drawableHeight) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        const auto bar = [](int x, int y, int w, int h) {
            // An empty bar is skipped; glScissor reports an error for a negative size.
            if (w > 0 && h > 0) {
                glScissor(x, y, w, h);
                glClear(GL_COLOR_BUFFER_BIT);
            }
        };
        // The side bars take the full height, the other two only the picture's width, so none
        // overlap. A 1000 x 500 drawable with a 500 x 500 picture at x = 250 gets bars at 0 and
        // 750, each 250 wide; the lower and upper ones have height 0 and are skipped.
        bar(0, 0, v.x, s.drawableHeight);
        bar(v.x + v.width, 0, s.drawableWidth - v.x - v.width, s.drawableHeight);
        bar(v.x, 0, v.width, v.y);
        bar(v.x, v.y + v.height, v.width, s.drawableHeight - v.y - v.height);
        // Left on, the scissor would confine later clears and draws to the last bar.
        glDisable(GL_SCISSOR_TEST);
    }
    SDL_GL_SwapWindow(s.window);
}

}  // namespace render
