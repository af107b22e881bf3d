/*
 * Shows or hides the form's object and then raises the matching channel, if one is set.
 */
#include "ui/screens/UIForm.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold::UI {

void UIForm::Enable() {
    sceneObject().SetActive(true);
    // Raised after the object is active, so listeners find the form already shown; closing keeps
    // the same order.
    if (_onFormOpen)
        _onFormOpen->Invoke(this);
}

void UIForm::Disable() {
    sceneObject().SetActive(false);
    if (_onFormClose)
        _onFormClose->Invoke(this);
}

void UIForm::Register(engine::TypeRegistry& types) {
    types.Register<UIForm>("Project_Karvold.UI.UIForm")
        .Field("_onFormOpen", &UIForm::_onFormOpen)
        .Field("_onFormClose", &UIForm::_onFormClose)
        .Method("Open", &UIForm::Open)
        .Method("Close", &UIForm::Close);
}

}  // namespace Project_Karvold::UI
