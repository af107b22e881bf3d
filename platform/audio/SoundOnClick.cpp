/*
 * Subscribes to the button's clicks on enable and unsubscribes on disable, with clickId linking
 * the two. The audio manager is looked up at each click, so it need not exist when this is
 * enabled.
 */
#include "platform/audio/SoundOnClick.h"

#include "platform/audio/AudioManager.h"
#include "platform/engine/Errors.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/Button.h"

namespace audio {

void SoundOnClick::OnEnable() {
    button = GetComponent<toolkit::Button>();
    if (!button)
        throw engine::MissingComponentError("Button", gameObject().name(),
                                            "SoundOnClick on '" + gameObject().name() + "' needs a Button beside it.");
    // The callback captures this, so it must be removed before the component goes away.
    clickId = button->onClick.Add([this] { AudioManager::Instance().PlaySound(_sound); });
}

void SoundOnClick::OnDisable() {
    // The button may have been destroyed before this component.
    if (button && clickId != 0)
        button->onClick.Remove(clickId);
    // Clearing both makes a repeated call do nothing.
    button = nullptr;
    clickId = 0;
}

void SoundOnClick::Register() {
    engine::TypeRegistry::Instance().Register<SoundOnClick>("SoundOnClick").Field("_sound", &SoundOnClick::_sound);
}

}  // namespace audio
