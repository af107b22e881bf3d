/*
 * Runs a form's life: one-time setup on first activation, opening and closing with events before
 * and after, tab selection and the splash background shared with other forms. Open and Close both
 * go through SetActive, which switches the form's object and then the background. Tabs follow
 * currentTabNumber: writing it calls SelectTab through the handler that Init adds.
 */
#include "ui/framework/UIForm.h"

#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/Sprite.h"
#include "platform/ui/widgets/Widget.h"
#include "ui/framework/UIFormOverallBackgroundComponent.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UITab.h"

namespace TorvaneInt::UI {

// Activation happens on every opening; without the flag each one would add the click and tab
// handlers again.
void UIForm::OnActivate() {
    if (!isInited_)
        Init();
}

void UIForm::Init() {
    if (toolkit::Button* button = _closeButton.Get())
        button->onClick.Add([self = engine::Ref<UIForm>(this)] {
            if (UIForm* form = self.Get())
                form->Close();
        });
    // A tab's place in this list is its number.
    for (UITab* tab : sceneObject().FindAllInChildren<UITab>(true))
        _uiTabs.emplace_back(tab);
    // AfterChange also fires when the same number is written again, so reopening on the same tab
    // selects it anew.
    if (!_uiTabs.empty())
        currentTabNumber.AfterChange.Add([this](const int& number) { SelectTab(number); });
    isInited_ = true;
}

void UIForm::SelectTab(int number) {
    // -1 stands for no choice and leaves the tabs as they are; with three tabs, 3 and above are
    // ignored too.
    if (number == -1 || number >= static_cast<int>(_uiTabs.size()))
        return;
    for (std::size_t i = 0; i < _uiTabs.size(); ++i) {
        UITab* tab = _uiTabs[i].Get();
        // A tab that is gone keeps its slot, so the numbers of the others do not shift.
        if (tab == nullptr)
            continue;
        if (static_cast<int>(i) == number)
            tab->Select();
        else
            tab->Deselect();
    }
}

void UIForm::OnDeactivate() {
    // SelectTab ignores -1, so the tabs keep their look; the next Open then picks tab 0 unless it
    // is given a number.
    if (_resetTabOnDisable)
        currentTabNumber = -1;
}

void UIForm::Construct(UIManager* manager) {
    if (manager == nullptr)
        throw engine::ArgumentNullError("manager");
    uiManager_ = manager;
    isConstructed_ = true;
}

void UIForm::Open(const std::string& text, int startTabNumber) {
    OnFormOpen.Invoke(*this);
    // Comes before the tab number is written: a first activation runs Init, and until then no
    // handler would pass the number on to the tabs.
    SetActive(true);
    if (startTabNumber != -1)
        currentTabNumber = startTabNumber;
    else if (_resetTabOnDisable)
        currentTabNumber = 0;
    if (!formWasAlreadyOpen_) {
        // Set before the call, so a handler that opens the form again does not trigger a second
        // first opening.
        formWasAlreadyOpen_ = true;
        if (OnFormFirstOpen)
            OnFormFirstOpen();
    }
    OnFormAlreadyOpened.Invoke(*this);
    // The text is used as the label's key; an empty one leaves the label alone.
    if (toolkit::Label* label = _textLabel.Get(); label != nullptr && !text.empty())
        label->SetKey(text);
}

void UIForm::Close() {
    OnFormClose.Invoke(*this);
    SetActive(false);
    OnFormAlreadyClosed.Invoke(*this);
}

void UIForm::SetActive(bool value) {
    sceneObject().SetActive(value);
    if (!_useOverallSplashBackground)
        return;
    UIFormOverallBackgroundComponent* background = FindOverallBackground();
    if (background == nullptr)
        return;
    // Showing a form always shows the background. Hiding one asks first, so the background stays
    // while it is still needed.
    background->sceneObject().SetActive(value || !NeedToCloseOverallBackground());
}

UIFormOverallBackgroundComponent* UIForm::FindOverallBackground() {
    if (!_overallBG && !overallBgAlreadySearched_) {
        // The background is a sibling of the forms' container, or inside it: both lie under the form's grandparent.
        const engine::Transform* parent = transform().parent();
        const engine::Transform* grandparent = parent != nullptr ? parent->parent() : nullptr;
        if (grandparent != nullptr)
            _overallBG = grandparent->sceneObject().FindInChildren<UIFormOverallBackgroundComponent>(true);
        // Remembered even when nothing was found, so a scene without a background is searched only
        // once.
        overallBgAlreadySearched_ = true;
    }
    return _overallBG.Get();
}

bool UIForm::NeedToCloseOverallBackground() const {
    // A form opened without a manager is alone as far as it knows.
    const UIManager* manager = uiManager_ ? uiManager_.Get() : UIManager::Instance();
    return manager == nullptr || manager->NeedToCloseOverallBackground(*this);
}

// The first sprite found decides alone; a label is asked only without a sprite, and another widget
// only without either. A form with none of them counts as visible while its object is active in
// the tree.
bool UIForm::isVisible() const {
    if (const auto* sprite = FindInChildren<toolkit::Sprite>(false))
        return sprite->IsVisible();
    if (const auto* label = FindInChildren<toolkit::Label>(false))
        return label->IsVisible();
    if (const auto* widget = FindInChildren<toolkit::Widget>(false))
        return widget->IsVisible();
    return sceneObject().IsActiveInTree();
}

void UIForm::Register(engine::TypeRegistry& types) {
    types.Register<UIForm>("TorvaneInt.UI.UIForm")
        .Field("useOverallSplashBackground", &UIForm::_useOverallSplashBackground)
        .Field("closeButton", &UIForm::_closeButton)
        .Field("textLabel", &UIForm::_textLabel)
        .Field("resetTabOnDisable", &UIForm::_resetTabOnDisable)
        .Field("overallBG", &UIForm::_overallBG)
        .Method("Open", &UIForm::OpenWithoutText)
        .Method("Close", &UIForm::Close);
}

}  // namespace TorvaneInt::UI
