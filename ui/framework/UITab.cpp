/*
 * Runs a tab button and the content it shows. The first activation fills in missing parts and
 * hooks the click, which only writes this tab's index to the form; the form's selection then leads
 * back to Select or Deselect here. Both switch the content, repaint, record the state and finally
 * call the listener. The recorded state later tells ChangeColors which look to apply.
 */
#include "ui/framework/UITab.h"

#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Label.h"
#include "platform/ui/widgets/Sprite.h"
#include "ui/framework/UIForm.h"

namespace TorvaneInt::UI {

void UITab::OnActivate() {
    if (!isInited_)
        Init();
}

void UITab::Init() {
    // Parts set in content are kept; the searches only fill empty references.
    if (!mSprite)
        mSprite = GetComponent<toolkit::Sprite>();
    if (!mButton)
        mButton = GetComponent<toolkit::Button>();
    if (!mLabel)
        mLabel = GetComponent<toolkit::Label>();
    // Label and icon are sought independently, so they may come from different children. A label
    // already found on the tab's own object wins over the children's.
    for (engine::Transform* child : transform().children()) {
        if (!mLabel)
            mLabel = child->sceneObject().GetComponent<toolkit::Label>();
        if (!mIcon)
            mIcon = child->sceneObject().GetComponent<toolkit::Sprite>();
    }
    if (!mForm)
        mForm = FindInParents<UIForm>();
    // Both are needed: without a form the click would have nowhere to send the index.
    if (mButton && mForm)
        mButton->onClick.Add([self = engine::Ref<UITab>(this)] {
            UITab* tab = self.Get();
            if (tab != nullptr && tab->mForm)
                tab->mForm->currentTabNumber = tab->Index();
        });
    // Set even when parts were not found, so later activations neither search again nor add a
    // second click handler.
    isInited_ = true;
}

int UITab::Index() {
    // The place is cached at the first call, so reordering the siblings afterwards does not change
    // the number a click sends.
    if (!index_)
        index_ = transform().GetSiblingIndex();
    return *index_;
}

engine::SceneObject& UITab::Content() const {
    engine::SceneObject* content = _contentContainer.Get();
    if (content == nullptr)
        throw engine::NullReferenceError("UITab._contentContainer of '" + engine::PathOf(sceneObject()) +
                                         "' is not set");
    return *content;
}

void UITab::Select() {
    // Content() throws before anything is painted or recorded, so a tab without a container keeps
    // its previous look and state.
    Content().SetActive(true);
    Repaint(SelectedColors());
    // Recorded before the callback, which therefore already sees IsSelected() as true.
    isSelected_ = true;
    if (OnSelectTab)
        OnSelectTab();
}

void UITab::Deselect() {
    Content().SetActive(false);
    Repaint(DeselectedColors());
    isSelected_ = false;
    if (OnDeselectTab)
        OnDeselectTab();
}

TabColors UITab::SelectedColors() const {
    return {_selectedSpriteName, _selectedButtonColor, _selectedIconColor, _selectedTextColor};
}

TabColors UITab::DeselectedColors() const {
    return {_deselectedSpriteName, _deselectedButtonColor, _deselectedIconColor, _deselectedTextColor};
}

void UITab::ChangeColors(const TabColors& selectedColors, const TabColors& deselectedColors) {
    _selectedSpriteName = selectedColors.SpriteName;
    _selectedButtonColor = selectedColors.ButtonColor;
    _selectedIconColor = selectedColors.IconColor;
    _selectedTextColor = selectedColors.TextColor;
    _deselectedSpriteName = deselectedColors.SpriteName;
    _deselectedButtonColor = deselectedColors.ButtonColor;
    _deselectedIconColor = deselectedColors.IconColor;
    _deselectedTextColor = deselectedColors.TextColor;
    // A tab never selected counts as deselected, so it gets the second look.
    Repaint(isSelected_ ? selectedColors : deselectedColors);
}

void UITab::Repaint(const TabColors& colors) {
    if (toolkit::Sprite* sprite = mSprite.Get()) {
        if (!colors.SpriteName.empty())
            sprite->SetSpriteName(colors.SpriteName);
        // Set directly as well, so a tab with a sprite but no button still changes colour.
        sprite->SetColor(colors.ButtonColor);
    }
    // The button owns its target's colour and sets it at each change of state, so its looks follow too.
    if (toolkit::Button* button = mButton.Get()) {
        button->SetColor(toolkit::ButtonState::Normal, colors.ButtonColor);
        // Hover and pressed keep their own colours unless their flag is set; then they match the
        // normal state and give no separate feedback.
        if (_repaintHover)
            button->SetColor(toolkit::ButtonState::Hover, colors.ButtonColor);
        if (_repaintPressed)
            button->SetColor(toolkit::ButtonState::Pressed, colors.ButtonColor);
    }
    if (toolkit::Label* label = mLabel.Get())
        label->SetColor(colors.TextColor);
    if (toolkit::Sprite* icon = mIcon.Get())
        icon->SetColor(colors.IconColor);
}

void UITab::Register(engine::TypeRegistry& types) {
    // Content refers to these fields and methods by the quoted names, so a renamed member must
    // keep its string.
    types.Register<UITab>("UITab")
        .Field("_selectedSpriteName", &UITab::_selectedSpriteName)
        .Field("_selectedButtonColor", &UITab::_selectedButtonColor)
        .Field("_selectedIconColor", &UITab::_selectedIconColor)
        .Field("_selectedTextColor", &UITab::_selectedTextColor)
        .Field("_deselectedSpriteName", &UITab::_deselectedSpriteName)
        .Field("_deselectedButtonColor", &UITab::_deselectedButtonColor)
        .Field("_deselectedIconColor", &UITab::_deselectedIconColor)
        .Field("_deselectedTextColor", &UITab::_deselectedTextColor)
        .Field("_contentContainer", &UITab::_contentContainer)
        .Field("_repaintHover", &UITab::_repaintHover)
        .Field("_repaintPressed", &UITab::_repaintPressed)
        .Field("mSprite", &UITab::mSprite)
        .Field("mButton", &UITab::mButton)
        .Field("mIcon", &UITab::mIcon)
        .Field("mLabel", &UITab::mLabel)
        .Field("mForm", &UITab::mForm)
        .Method("Select", &UITab::Select)
        .Method("Deselect", &UITab::Deselect);
}

}  // namespace TorvaneInt::UI
