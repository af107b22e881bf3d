#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/framework/SmartVariable.h"

namespace toolkit {
class Button;
class Label;
}  // namespace toolkit

namespace TorvaneInt::UI {

class UIFormOverallBackgroundComponent;
class UIManager;
class UITab;

// A dialog panel shown and hidden as a whole: open is active, closed is inactive, without animation. A form may
// carry tab pages (the UITabs below it), a text label for the text it is opened with, a close button, and may show
// the overall background (one full-screen sprite behind the forms) while it is open; the background stays while
// any open form that uses it remains. The manager constructs every form of its container.
//
// Tabs: currentTabNumber names the selected tab, -1 for none. Every write of a number below the tab count selects
// that tab and deselects the others; -1 or a number past the tabs changes nothing (the number is still stored).
// With resetTabOnDisable (the default) closing writes -1 and opening without a tab number selects tab 0.
class UIForm : public engine::Component {
public:
    using FormEvent = engine::CallbackList<std::function<void(UIForm& sender)>>;

    // Throws ArgumentNullError("manager") without a manager; the form then stays unconstructed.
    virtual void Construct(UIManager* manager);
    // Opening an open form runs every step again. A tab number of -1 leaves the choice to the form; a non-empty
    // text is the localisation key the text label shows.
    virtual void Open(const std::string& text, int startTabNumber);
    virtual void Close();
    // Shows or hides the form's object, and with it the overall background as the open forms need it.
    void SetActive(bool value);

    const std::vector<engine::Ref<UITab>>& UITabs() const { return _uiTabs; }
    // Whether the first sprite of the form's active tree is visible; without sprites the first label, then any
    // widget; without widgets, whether the form's object is active in the hierarchy.
    bool isVisible() const;
    bool isConstructed() const { return isConstructed_; }
    bool useOverallSplashBackground() const { return _useOverallSplashBackground; }
    void SetUseOverallSplashBackground(bool use) { _useOverallSplashBackground = use; }
    bool resetTabOnDisable() const { return _resetTabOnDisable; }
    void SetResetTabOnDisable(bool reset) { _resetTabOnDisable = reset; }
    UIManager* uiManager() const { return uiManager_.Get(); }

    SmartVariable<int> currentTabNumber{-1};
    // Called at the first Open only.
    std::function<void()> OnFormFirstOpen;
    // Before the form shows; after it has shown; before it hides; after it has hidden.
    FormEvent OnFormOpen;
    FormEvent OnFormAlreadyOpened;
    FormEvent OnFormClose;
    FormEvent OnFormAlreadyClosed;

    void OnActivate() override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

protected:
    UIForm() = default;

    // The first activation's set-up: the close button's click, the tabs, the tab selection.
    virtual void Init();

private:
    void OpenWithoutText() { Open("", -1); }
    void SelectTab(int number);
    UIFormOverallBackgroundComponent* FindOverallBackground();
    bool NeedToCloseOverallBackground() const;

    bool _useOverallSplashBackground = false;
    engine::Ref<toolkit::Button> _closeButton;
    engine::Ref<toolkit::Label> _textLabel;
    bool _resetTabOnDisable = true;
    engine::Ref<UIFormOverallBackgroundComponent> _overallBG;

    std::vector<engine::Ref<UITab>> _uiTabs;
    bool isConstructed_ = false;
    bool isInited_ = false;
    bool formWasAlreadyOpen_ = false;
    bool overallBgAlreadySearched_ = false;
    engine::Ref<UIManager> uiManager_;
};

}  // namespace TorvaneInt::UI
