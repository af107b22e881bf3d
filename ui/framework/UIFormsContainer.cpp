/*
 * Collects the forms below the container's object once, at creation, and hooks into each one's
 * open and close events to repeat them to the container's own listeners. The order of that list
 * then decides which open form counts as current.
 */
#include "ui/framework/UIFormsContainer.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/framework/UIForm.h"
#include "ui/framework/UIFormOverallBackgroundComponent.h"

namespace TorvaneInt::UI {

void UIFormsContainer::OnCreate() {
    const engine::Ref<UIFormsContainer> self(this);
    for (UIForm* form : sceneObject().FindAllInChildren<UIForm>(true)) {
        forms_.emplace_back(form);
        // The forms may outlive the container component: each relay asks for it by reference.
        form->OnFormOpen.Add([self](UIForm& sender) {
            if (UIFormsContainer* container = self.Get())
                container->OnFormOpened.Invoke(sender);
        });
        form->OnFormClose.Add([self](UIForm& sender) {
            if (UIFormsContainer* container = self.Get())
                container->OnFormClosed.Invoke(sender);
        });
    }
}

void UIFormsContainer::OnDeactivate() {
    OnContainerDisabled.Invoke(*this);
}

UIFormOverallBackgroundComponent* UIFormsContainer::OverallBackground() {
    // An empty reference, never filled or destroyed since, starts a new search.
    if (!_uiOverallBG)
        _uiOverallBG = FindInChildren<UIFormOverallBackgroundComponent>(true);
    return _uiOverallBG.Get();
}

UIForm* UIFormsContainer::CurrentOpenedForm() const {
    // Searched from the back: with A, B, C listed and only A and B active, B is returned.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        if (UIForm* form = it->Get(); form != nullptr && form->sceneObject().IsActiveInTree())
            return form;
    return nullptr;
}

void UIFormsContainer::Register(engine::TypeRegistry& types) {
    types.Register<UIFormsContainer>("UIFormsContainer");
}

}  // namespace TorvaneInt::UI
