/*
 * Collects file paths as they are asked for and, once a frame is drawn, reads the window's pixels
 * once and writes that picture to each path.
 */
#include "app/WindowCapture.h"

#include <exception>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/Window.h"

namespace karvold_app {

WindowCapture::WindowCapture(const render::Window& window, std::filesystem::path dataFolder)
    : window_(window), dataFolder_(std::move(dataFolder)) {}

void WindowCapture::CaptureScreenshot(const std::string& fileName) {
    const std::filesystem::path file(fileName);
    pending_.push_back(file.is_absolute() ? file : dataFolder_ / file);
}

void WindowCapture::FrameDrawn() {
    // Without a request the pixels are not read back at all.
    if (pending_.empty())
        return;
    const render::Image picture = window_.ReadPixels();
    for (const std::filesystem::path& file : pending_) {
        // Caught per file, so one bad path does not stop the others. The list is cleared
        // afterwards either way, so a failed write is not retried.
        try {
            render::PngFile::Write(file, picture);
            engine::Log::Info("Screenshot written: " + file.string());
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Screenshot not written: ") + e.what());
        }
    }
    pending_.clear();
}

}  // namespace karvold_app
