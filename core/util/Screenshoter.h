#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/view/KeyCode.h"

namespace TorvaneInt::Extensions {

// Takes a screenshot when its key is released while its modifier is held (left Control and S by default). The shot
// goes through the installed engine::IScreenCapture; with none installed it is logged and nothing is written.
class Screenshoter : public engine::Component {
public:
    Screenshoter() { TakePart(engine::phases::kFrame); }
    enum class KeyModifier : std::int32_t { None, LeftCtrl, RightCtrl, LeftAlt, RightAlt, LeftShift, RightShift };

    void OnFrame(const engine::Frame& frame) override;
    // At once, into "screenshot_{0}.png" named after the current UTC time (FileNameAt).
    void TakeScreenshot();

    // Day, month, year, hour, minute and second without leading zeros, joined by "_": screenshot_7_3_2021_9_5_30.png.
    static std::string FileNameAt(const engine::DateTime& utc);

    // Set by content. Tooltips: "The key modifier like 'Alt', 'Ctrl', etc. to take screenshot." and "The base key to
    // take screenshot."
    KeyModifier keyModifier = KeyModifier::LeftCtrl;
    engine::KeyCode keyCode = engine::KeyCode::S;

    static void Register(engine::TypeRegistry& types);

private:
    // The physical key of keyModifier, worked out on first use and kept.
    std::optional<engine::KeyCode> modifierKeyCode;
};

}  // namespace TorvaneInt::Extensions
