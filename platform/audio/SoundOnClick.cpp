/*
 * Ties a sound to the button on the same object: activation subscribes to its click feedback and
 * keeps the id, which deactivation needs to unsubscribe.
 */
#include "platform/audio/SoundOnClick.h"

#include "platform/audio/AudioManager.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/widgets/Button.h"

namespace audio {

void SoundOnClick::OnActivate() {
    button = GetComponent<toolkit::Button>();
    if (!button)
        throw engine::MissingComponentError("Button", sceneObject().name(),
                                            "SoundOnClick on '" + sceneObject().name() + "' needs a Button beside it.");
    // The lambda holds this, so the subscription must not outlive the component. The manager and
    // _sound are read at each click, not now.
    clickId = button->onClickFeedback.Add([this] { AudioManager::In(*sceneObject().world()).PlaySound(_sound); });
}

void SoundOnClick::OnDeactivate() {
    // The button may have been destroyed before this component.
    if (button && clickId != 0)
        button->onClickFeedback.Remove(clickId);
    button = nullptr;
    // Zero means nothing is subscribed, so a repeated call removes nothing.
    clickId = 0;
}

void SoundOnClick::Register(engine::TypeRegistry& types) {
    types.Register<SoundOnClick>("SoundOnClick").Field("_sound", &SoundOnClick::_sound);
}

}  // namespace audio
