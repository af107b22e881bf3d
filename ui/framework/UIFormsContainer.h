#pragma once

#include <functional>
#include <vector>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace TorvaneInt::UI {

class UIForm;
class UIFormOverallBackgroundComponent;

// The scene object that holds a scene's forms. When it wakes it lists every form below it, inactive ones included,
// in hierarchy order (depth first, its own object first); the list never changes afterwards. It passes on each
// form's opening and closing, with the form as sender.
class UIFormsContainer : public engine::Component {
public:
    using FormEvent = engine::CallbackList<std::function<void(UIForm& sender)>>;
    using ContainerEvent = engine::CallbackList<std::function<void(UIFormsContainer& sender)>>;

    // A form destroyed since reads null in its place.
    const std::vector<engine::Ref<UIForm>>& UIForms() const { return forms_; }
    // The background below the container, inactive ones included; searched again while none is found.
    UIFormOverallBackgroundComponent* OverallBackground();
    // The last form of the list that is active in the hierarchy, or null.
    UIForm* CurrentOpenedForm() const;

    // When a form starts to open and to close.
    FormEvent OnFormOpened;
    FormEvent OnFormClosed;
    // When the container stops being active and enabled.
    ContainerEvent OnContainerDisabled;

    void OnCreate() override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    std::vector<engine::Ref<UIForm>> forms_;
    engine::Ref<UIFormOverallBackgroundComponent> _uiOverallBG;
};

}  // namespace TorvaneInt::UI
