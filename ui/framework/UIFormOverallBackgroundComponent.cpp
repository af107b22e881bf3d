/*
 * Turns a click on the Button of the background's own object into closing the manager's current
 * form. The flag is read only on the first frame, so a later SetCloseOpenForm neither adds nor
 * removes the click handler.
 */
#include "ui/framework/UIFormOverallBackgroundComponent.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "ui/framework/UIManager.h"

namespace TorvaneInt::UI {

void UIFormOverallBackgroundComponent::OnFirstFrame(const engine::Frame& /*frame*/) {
    if (!_closeOpenForm)
        return;
    if (toolkit::Button* button = GetComponent<toolkit::Button>())
        button->onClick.Add([] {
            // Looked up at click time, so the click acts on whichever manager is current then.
            if (UIManager* manager = UIManager::Instance())
                manager->CloseCurrentForm();
        });
}

void UIFormOverallBackgroundComponent::Register(engine::TypeRegistry& types) {
    types.Register<UIFormOverallBackgroundComponent>("UIFormOverallBackgroundComponent")
        .Field("closeOpenForm", &UIFormOverallBackgroundComponent::_closeOpenForm);
}

}  // namespace TorvaneInt::UI
