/*
 * Connects the scene's forms to the rest of the program. The first frame and each later scene load
 * look up the container, move the event relays onto it and construct its forms. Form events then
 * travel from form to container to manager, gaining the manager as sender. Opening and closing by
 * name go through the container's list, so they work only once the container has been found.
 */
#include "ui/framework/UIManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/content/Scene.h"
#include "platform/engine/device/Screen.h"
#include "platform/ui/widgets/UiPointer.h"
#include "platform/ui/widgets/UiScaler.h"

namespace TorvaneInt::UI {

void UIManager::OnCreate() {
    // The newest manager replaces the previous one as Instance().
    instance = this;
}

void UIManager::OnFirstFrame(const engine::Frame& /*frame*/) {
    FindAndConstruct();
    // The camera and the scene manager may outlive this manager: their callbacks ask for it by reference.
    const engine::Ref<UIManager> self(this);
    // Without a pointer camera, orientation is reported only once, by the call below.
    if (auto* camera = sceneObject().world()->FindFirst<toolkit::UiPointer>())
        camera->onScreenSizeChanged.Add([self](int, int) {
            if (UIManager* manager = self.Get())
                manager->ReportOrientation();
        });
    ReportOrientation();
    engine::OnSceneLoaded([self](const engine::Scene&) {
        if (UIManager* manager = self.Get())
            manager->FindAndConstruct();
    });
}

void UIManager::FindAndConstruct() {
    mContainer = sceneObject().world()->FindFirst<UIFormsContainer>();
    root_ = sceneObject().world()->FindFirst<toolkit::UiScaler>();
    UIFormsContainer* container = mContainer.Get();
    if (container == nullptr)
        return;
    // A container found again keeps one pair of relays, not two.
    DropRelays();
    const engine::Ref<UIManager> self(this);
    relayed_ = container;
    openRelay_ = container->OnFormOpened.Add([self](UIForm& form) {
        if (UIManager* manager = self.Get())
            manager->OnFormOpened.Invoke(*manager, form);
    });
    closeRelay_ = container->OnFormClosed.Add([self](UIForm& form) {
        if (UIManager* manager = self.Get())
            manager->OnFormClosed.Invoke(*manager, form);
    });
    // Kept apart from relayed_, which DropRelays clears: finding the same container again must
    // renew the relays without adding a second disable listener.
    if (watched_.Get() != container) {
        watched_ = container;
        container->OnContainerDisabled.Add([self](UIFormsContainer& disabled) {
            UIManager* manager = self.Get();
            // The listener on an earlier container stays there, so this check keeps its disabling
            // from removing relays that now sit on another container.
            if (manager != nullptr && manager->relayed_.Get() == &disabled)
                manager->DropRelays();
        });
    }
    for (const engine::Ref<UIForm>& ref : container->UIForms()) {
        UIForm* form = ref.Get();
        if (form == nullptr)
            continue;
        if (form->isConstructed())
            break;
        form->Construct(this);
    }
}

void UIManager::DropRelays() {
    // The ids mean something only on the container in relayed_. If it has been destroyed there is
    // nothing to remove from, and only the bookkeeping is reset.
    if (UIFormsContainer* container = relayed_.Get()) {
        container->OnFormOpened.Remove(openRelay_);
        container->OnFormClosed.Remove(closeRelay_);
    }
    relayed_ = nullptr;
    openRelay_ = closeRelay_ = 0;
}

void UIManager::ReportOrientation() {
    // Without a screen there is no orientation to tell.
    const engine::ScreenState* screen = sceneObject().world()->frame().screen;
    if (screen == nullptr)
        return;
    OnChangeOrientation.Invoke(*this, screen->Orientation());
}

UIForm* UIManager::FindForm(std::string_view formName) const {
    // Inactive forms are searched too, otherwise a closed form could not be opened by name.
    if (const UIFormsContainer* container = Container())
        for (const engine::Ref<UIForm>& ref : container->UIForms())
            if (UIForm* form = ref.Get(); form != nullptr && form->sceneObject().name() == formName)
                return form;
    return nullptr;
}

UIForm* UIManager::OpenForm(std::string_view formName, const std::string& text, int tabNumber) {
    UIForm* form = FindForm(formName);
    if (form != nullptr)
        form->Open(text, tabNumber);
    return form;
}

void UIManager::Close(std::string_view formName) {
    if (UIForm* form = FindForm(formName))
        form->Close();
}

void UIManager::CloseCurrentForm() {
    if (const UIFormsContainer* container = Container())
        if (UIForm* form = container->CurrentOpenedForm())
            form->Close();
}

bool UIManager::NeedToCloseOverallBackground(const UIForm& closedForm) const {
    if (!closedForm.useOverallSplashBackground())
        return false;
    if (const UIFormsContainer* container = Container())
        for (const engine::Ref<UIForm>& ref : container->UIForms()) {
            const UIForm* form = ref.Get();
            // The form being closed is skipped by address, so the answer does not depend on
            // whether it is already hidden. With A and B open and both using the background,
            // closing A gives false; closing B after that gives true.
            if (form != nullptr && form != &closedForm && form->sceneObject().IsActiveInTree() &&
                form->useOverallSplashBackground())
                return false;
        }
    return true;
}

void UIManager::Register(engine::TypeRegistry& types) {
    types.Register<UIManager>("UIManager").Method("CloseCurrentForm", &UIManager::CloseCurrentForm);
}

}  // namespace TorvaneInt::UI
