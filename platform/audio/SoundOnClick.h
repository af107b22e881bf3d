#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace toolkit {
class Button;
}

namespace audio {

// Plays `_sound` on every click of the button on its own object, while enabled, also after other code has cleared
// the button's click handlers (it hears the button's click feedback). The click itself goes on when the sound
// cannot play: the button logs the error.
class SoundOnClick : public engine::Component {
public:
    const std::string& sound() const { return _sound; }

    // MissingComponentError when its object has no button.
    void OnActivate() override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    std::string _sound;

    engine::Ref<toolkit::Button> button;
    std::uint64_t clickId = 0;
};

}  // namespace audio
