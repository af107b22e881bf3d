#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/device/ScreenCapture.h"

namespace render {
class Window;
}

namespace karvold_app {

// The window's screenshots: a request is kept until the next frame has been drawn, then that picture is written as
// PNG. A relative file name goes into the player's data folder (the one folder a run is sure to be able to write).
class WindowCapture : public engine::IScreenCapture {
public:
    WindowCapture(const render::Window& window, std::filesystem::path dataFolder);
    void CaptureScreenshot(const std::string& fileName) override;
    // After a frame was drawn: writes what was asked for since the last one. A file that cannot be written is logged.
    void FrameDrawn();

private:
    const render::Window& window_;
    std::filesystem::path dataFolder_;
    std::vector<std::filesystem::path> pending_;
};

}  // namespace karvold_app
