#pragma once

#include <memory>
#include <string>

#include "platform/engine/device/Screen.h"
#include "platform/engine/view/InputSystem.h"
#include "platform/render/Image.h"
#include "platform/render/Viewport.h"

namespace render {

// How a window opens. Sizes are in screen coordinates, which a high-DPI display draws with more pixels.
struct WindowDef {
    std::string title = "Karvold";
    int width = 1280;  // 1 .. MAX_SIDE
    int height = 720;  // 1 .. MAX_SIDE
    // Never shown, drawn just the same: screenshots and tests.
    bool hidden = false;
    bool resizable = true;
    bool vsync = true;
    // Width over height that the picture keeps, with black bars around it; 0: the picture fills the window.
    float aspect = 0;  // 0 or 0.1 .. 10

    static constexpr int MAX_SIDE = 16384;
};

// A window with an OpenGL 3.3 core context, current on the thread that opened it for the window's whole life.
// One window at a time. It is the game's screen: it reports the picture's size, the display's refresh rate, the
// mouse, the fingers of a touch screen and the keys to the engine, in the picture's pixels from its bottom-left
// corner.
class Window {
public:
    // The open window, or null with `problem` saying why: no display server, no OpenGL 3.3. Throws ArgumentError
    // for a def outside its limits.
    static std::unique_ptr<Window> Open(const WindowDef& def, std::string& problem);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every event since the last call on: pointer, fingers and keys to `input`, the picture's size and the
    // refresh rate to `screen`. Returns false once the window has been asked to close, and from then on.
    bool PumpEvents(engine::InputSystem& input, engine::ScreenState& screen);
    bool closeRequested() const;

    // Where the picture goes in the drawable (letterboxed when an aspect is set).
    Viewport viewport() const;
    int drawableWidth() const;
    int drawableHeight() const;
    // The display's refresh rate in Hz; 0 when the display does not tell.
    int refreshRate() const;
    const char* glRenderer() const;

    // Makes the window's own framebuffer the one drawn into: whatever a renderer bound of its own is left aside.
    void BindFramebuffer() const;
    // The picture drawn since the last Present, as RGBA rows top first: the viewport's pixels only.
    Image ReadPixels() const;
    // Waits until everything asked of GL so far is drawn: frame times that count the drawing, not the asking.
    void Finish() const;
    // Blackens the bars around the picture and shows it (waiting for the display's refresh with vsync).
    void Present();

private:
    struct State;
    explicit Window(std::unique_ptr<State> state);
    void UpdateSize(engine::ScreenState& screen);
    std::unique_ptr<State> state_;
};

}  // namespace render
