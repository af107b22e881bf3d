#include "core/util/Screenshoter.h"

#include "platform/engine/Installed.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/device/ScreenCapture.h"
#include "platform/engine/view/Input.h"

// The numbers repeat the enumerators' implicit values, None 0 to RightShift 6, so reordering
// KeyModifier means changing this table too.
KARVOLD_ENUM(TorvaneInt::Extensions::Screenshoter::KeyModifier, {"None", 0}, {"LeftCtrl", 1}, {"RightCtrl", 2},
             {"LeftAlt", 3}, {"RightAlt", 4}, {"LeftShift", 5}, {"RightShift", 6});

namespace TorvaneInt::Extensions {

namespace {

engine::KeyCode PhysicalKey(Screenshoter::KeyModifier modifier) {
    using engine::KeyCode;
    switch (modifier) {
        case Screenshoter::KeyModifier::LeftCtrl:
            return KeyCode::LeftControl;
        case Screenshoter::KeyModifier::RightCtrl:
            return KeyCode::RightControl;
        case Screenshoter::KeyModifier::LeftAlt:
            return KeyCode::LeftAlt;
        case Screenshoter::KeyModifier::RightAlt:
            return KeyCode::RightAlt;
        case Screenshoter::KeyModifier::LeftShift:
            return KeyCode::LeftShift;
        case Screenshoter::KeyModifier::RightShift:
            return KeyCode::RightShift;
        default:
            return KeyCode::None;
    }
}

// The keys content may name, by the names of the enumeration; the names after the F keys follow its order.
static_assert(static_cast<int>(engine::KeyCode::Count) - static_cast<int>(engine::KeyCode::Space) == 15);
const engine::EnumTable& KeyNames() {
    static const engine::EnumTable table = [] {
        engine::EnumTable names;
        const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        for (int i = 0; i < 26; ++i) {
            names.values.emplace_back(std::string(1, letters[i]), static_cast<std::int64_t>(engine::KeyCode::A) + i);
        }
        for (int i = 0; i < 10; ++i) {
            names.values.emplace_back("Alpha" + std::to_string(i),
                                      static_cast<std::int64_t>(engine::KeyCode::Alpha0) + i);
        }
        for (int i = 0; i < 12; ++i) {
            names.values.emplace_back(std::string("F").append(std::to_string(i + 1)),
                                      static_cast<std::int64_t>(engine::KeyCode::F1) + i);
        }
        const char* rest[] = {"Space",      "Return",      "Escape",       "Backspace",  "Tab",
                              "UpArrow",    "DownArrow",   "LeftArrow",    "RightArrow", "LeftShift",
                              "RightShift", "LeftControl", "RightControl", "LeftAlt",    "RightAlt"};
        std::int64_t code = static_cast<std::int64_t>(engine::KeyCode::Space);
        for (const char* name : rest) {
            names.values.emplace_back(name, code++);
        }
        return names;
    }();
    return table;
}

}  // namespace

}  // namespace TorvaneInt::Extensions

// A specialization must be declared in a namespace enclosing its template and before its first
// use, so the library namespace is closed around it and it stands ahead of Register, which binds a
// KeyCode field.
template <>
struct engine::EnumNames<engine::KeyCode> {
    static const engine::EnumTable& Table() { return TorvaneInt::Extensions::KeyNames(); }
};

namespace TorvaneInt::Extensions {

void Screenshoter::OnFrame(const engine::Frame& /*frame*/) {
    if (keyModifier != KeyModifier::None) {
        if (!modifierKeyCode) {
            modifierKeyCode = PhysicalKey(keyModifier);
        }
        if (!engine::Input::IsKeyHeld(*modifierKeyCode)) {
            return;
        }
    }
    if (engine::Input::WasKeyReleased(keyCode)) {
        TakeScreenshot();
    }
}

std::string Screenshoter::FileNameAt(const engine::DateTime& utc) {
    // The second is the finest part, so two shots within the same second get the same name.
    const std::string time = std::to_string(utc.Day()) + "_" + std::to_string(utc.Month()) + "_" +
                             std::to_string(utc.Year()) + "_" + std::to_string(utc.Hour()) + "_" +
                             std::to_string(utc.Minute()) + "_" + std::to_string(utc.Second());
    return "screenshot_" + time + ".png";
}

void Screenshoter::TakeScreenshot() {
    // Built before the capture lookup so that the warning can name the file that is not written.
    const std::string fileName = FileNameAt(engine::DateTime::UtcNow());
    engine::IScreenCapture* capture = engine::Installed<engine::IScreenCapture>::Current();
    if (capture == nullptr) {
        engine::Log::Warning("Screenshoter: nothing can capture the screen here; " + fileName + " is not written.");
        return;
    }
    capture->CaptureScreenshot(fileName);
}

void Screenshoter::Register(engine::TypeRegistry& types) {
    types.Register<Screenshoter>("Screenshoter")
        .Field("keyModifier", &Screenshoter::keyModifier)
        .Field("keyCode", &Screenshoter::keyCode)
        .Method("TakeScreenshot", &Screenshoter::TakeScreenshot);
}

}  // namespace TorvaneInt::Extensions
