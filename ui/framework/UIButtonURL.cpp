/*
 * Connects a button's click to opening a web address through the host. The first frame finds the
 * button, reports an address that cannot be opened and adds the click handler, which leads to
 * Open.
 */
#include "ui/framework/UIButtonURL.h"

#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/device/Host.h"
#include "platform/ui/widgets/Button.h"

namespace TorvaneInt::UI {

void UIButtonURL::OnFirstFrame(const engine::Frame& /*frame*/) {
    mBtn = GetComponent<toolkit::Button>();
    if (!mBtn)
        throw engine::MissingComponentError("Button", name(), "the address button '" + name() + "' has no Button");
    // Only reported: the handler is still added, since SetUrl may supply another address later.
    if (!_url.empty() && !engine::HostState::IsOpenableAddress(_url))
        engine::Log::Error(engine::PathOf(sceneObject()) + ": UIButtonURL._url: \"" + _url +
                           "\" is not an http or https address that can be opened");
    // The button may outlive this component: the click asks for it by reference.
    mBtn->onClick.Add([self = engine::Ref<UIButtonURL>(this)] {
        if (const UIButtonURL* button = self.Get())
            button->Open();
    });
}

// Reads the address at the time of the click, so a change through SetUrl needs no new binding.
void UIButtonURL::Open() const {
    if (!_url.empty())
        engine::HostIn(sceneObject().world()->services()).OpenAddress(_url);
}

void UIButtonURL::Register(engine::TypeRegistry& types) {
    types.Register<UIButtonURL>("UIButtonURL").Field("_url", &UIButtonURL::_url);
}

}  // namespace TorvaneInt::UI
