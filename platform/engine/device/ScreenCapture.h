#pragma once

#include <string>

namespace engine {

// Writes what the screen shows into a PNG file. The window installs one (Installed<IScreenCapture>); a relative file
// name goes where the implementation's rule puts it.
class IScreenCapture {
public:
    virtual ~IScreenCapture() = default;
    virtual void CaptureScreenshot(const std::string& fileName) = 0;
};

}  // namespace engine
