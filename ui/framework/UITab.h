#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace toolkit {
class Button;
class Label;
class Sprite;
}  // namespace toolkit

namespace TorvaneInt::UI {

class UIForm;

// How a tab button looks in one state. An empty sprite name keeps the sprite the button shows.
struct TabColors {
    std::string SpriteName;
    engine::Color ButtonColor;
    engine::Color IconColor;
    engine::Color TextColor;
};

// One tab page of a form, on its tab button: selecting it shows `_contentContainer` and paints the button, its
// icon and its text in the selected colours; deselecting hides the content and paints the deselected ones. A
// click on the button asks the form for this tab (the form's currentTabNumber becomes Index()), and the form
// selects it and deselects the others.
//
// The parts may be set in content (mSprite, mButton, mIcon, mLabel, mForm); what is left unset is found at the
// first activation: the sprite, button and label of the tab's own object, else the first label and the first
// sprite (the icon) among its direct children, and the form on the tab's object or above it.
//
// In content the two looks are flat fields: `_selectedSpriteName`, `_selectedButtonColor`, `_selectedIconColor`,
// `_selectedTextColor`, and the same four with `_deselected`.
class UITab : public engine::Component {
public:
    // Throws NullReferenceError when `_contentContainer` is not set.
    void Select();
    void Deselect();
    // Keeps both looks and repaints at once with the one of the current state.
    void ChangeColors(const TabColors& selectedColors, const TabColors& deselectedColors);

    bool IsSelected() const { return isSelected_; }
    // The tab object's place among its siblings, from 0, read once.
    int Index();
    TabColors SelectedColors() const;
    TabColors DeselectedColors() const;

    std::function<void()> OnSelectTab;
    std::function<void()> OnDeselectTab;

    void OnActivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    void Init();
    void Repaint(const TabColors& colors);
    engine::SceneObject& Content() const;

    std::string _selectedSpriteName;
    engine::Color _selectedButtonColor;
    engine::Color _selectedIconColor;
    engine::Color _selectedTextColor;
    std::string _deselectedSpriteName;
    engine::Color _deselectedButtonColor{0.6f, 0.6f, 0.6f, 1};
    engine::Color _deselectedIconColor{0.6f, 0.6f, 0.6f, 1};
    engine::Color _deselectedTextColor{0.6f, 0.6f, 0.6f, 1};
    engine::Ref<engine::SceneObject> _contentContainer;
    bool _repaintHover = false;
    bool _repaintPressed = false;

    engine::Ref<toolkit::Sprite> mSprite;
    engine::Ref<toolkit::Button> mButton;
    engine::Ref<toolkit::Sprite> mIcon;
    engine::Ref<toolkit::Label> mLabel;
    engine::Ref<UIForm> mForm;

    bool isSelected_ = false;
    bool isInited_ = false;
    std::optional<int> index_;
};

}  // namespace TorvaneInt::UI
