#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/device/Screen.h"
#include "ui/framework/UIForm.h"
#include "ui/framework/UIFormsContainer.h"

namespace toolkit {
class UiScaler;
}

namespace TorvaneInt::UI {

// One per scene: on its first frame it finds the scene's forms container and UI root, passes on the container's
// form events as its own, constructs the forms (up to the first one already constructed), reports the screen
// orientation (when a screen is installed), and from then on reports it again whenever the UI camera sees the screen's
// size change. Each scene load repeats the finding, relaying and constructing.
//
// Forms are opened and closed by the name of their object (exact, case-sensitive) or by type, the first match in
// container order. Without a container every operation does nothing and finds nothing.
class UIManager : public engine::Component {
public:
    using FormEvent = engine::CallbackList<std::function<void(UIManager& sender, UIForm& form)>>;
    using OrientationEvent =
        engine::CallbackList<std::function<void(UIManager& sender, engine::ScreenOrientation orientation)>>;

    // The manager created last, or null once it is destroyed.
    static UIManager* Instance() { return instance.Get(); }

    toolkit::UiScaler* Root() const { return root_.Get(); }
    UIFormsContainer* Container() const { return mContainer.Get(); }

    // Opens the form and returns it, or null when none matches.
    UIForm* OpenForm(std::string_view formName, const std::string& text, int tabNumber);
    template <class T>
    T* OpenForm(const std::string& text, int tabNumber) {
        T* form = GetForm<T>();
        if (form != nullptr)
            form->Open(text, tabNumber);
        return form;
    }
    template <class T>
    T* GetForm() const {
        if (const UIFormsContainer* container = Container())
            for (const engine::Ref<UIForm>& ref : container->UIForms())
                if (T* form = dynamic_cast<T*>(ref.Get()))
                    return form;
        return nullptr;
    }
    void Close(std::string_view formName);
    template <class T>
    void Close() {
        if (T* form = GetForm<T>())
            form->Close();
    }
    void CloseCurrentForm();
    // Whether closing the form leaves no other open form that shows the overall background; false for a form that
    // does not use it.
    bool NeedToCloseOverallBackground(const UIForm& closedForm) const;

    // Forms of the container as they start to open and to close.
    FormEvent OnFormOpened;
    FormEvent OnFormClosed;
    // Once at set-up, then at every change of the screen's size.
    OrientationEvent OnChangeOrientation;

    void OnCreate() override;
    void OnFirstFrame(const engine::Frame& frame) override;

    static void Register(engine::TypeRegistry& types);

private:
    UIForm* FindForm(std::string_view formName) const;
    // The part of the set-up every scene load repeats.
    void FindAndConstruct();
    void DropRelays();
    void ReportOrientation();

    static inline engine::Ref<UIManager> instance;

    engine::Ref<UIFormsContainer> mContainer;
    engine::Ref<toolkit::UiScaler> root_;
    // The container the relays are on, and their ids there.
    engine::Ref<UIFormsContainer> relayed_;
    UIFormsContainer::FormEvent::Id openRelay_ = 0;
    UIFormsContainer::FormEvent::Id closeRelay_ = 0;
    // The container whose disabling this manager hears; heard once however often it is found.
    engine::Ref<UIFormsContainer> watched_;
};

}  // namespace TorvaneInt::UI
