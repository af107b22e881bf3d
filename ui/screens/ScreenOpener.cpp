/*
 * Opens the configured screen at start-up and then discards its own object; with no screen set,
 * Start throws before either step and the object stays.
 */
#include "ui/screens/ScreenOpener.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/screens/UIScreen.h"

namespace Project_Karvold::UI {

void ScreenOpener::Start() {
    if (!_screen)
        throw engine::ArgumentNullError("_screen");
    _screen->Open();
    engine::Destroy(&gameObject());
}

void ScreenOpener::Register() {
    engine::TypeRegistry::Instance().Register<ScreenOpener>("ScreenOpener").Field("_screen", &ScreenOpener::_screen);
}

}  // namespace Project_Karvold::UI
