#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/PointerHandler.h"

namespace toolkit {

class Sprite;
class Widget;

enum class ButtonState { Normal, Hover, Pressed, Disabled };

// Something to tap. It shows its state on a target widget (`_target`, else the widget on its own object): the
// state's colour, and, when the target is a Sprite and the state's sprite name is not empty, that sprite. A
// disabled button (its enabled flag off) shows the disabled look and takes no clicks; it needs a HitArea on its
// object to be touched at all. The button owns its target's colour: each change of state sets it, so code that tints
// the target sets the button's state colours as well.
//
// Clicks call onClick. Content binds them as animation clip events are bound: `_onClickTargets[i]` is an object and
// `_onClickMethods[i]` the name of an operation registered on one of its components (TypeBuilder::Method); every
// component of that object with the operation is called. The bindings join onClick when the button wakes, so
// onClick.Clear() drops them too. A binding whose target is missing or has no such operation is logged as an error
// when the button wakes. What goes with any click, whatever the click does (its sound), hears onClickFeedback,
// which onClick.Clear() leaves alone: code that takes a button's clicks over keeps the button sounding.
class Button : public engine::Component, public IPointerHandler {
public:
    using ClickList = engine::CallbackList<std::function<void()>>;

    ButtonState state() const { return state_; }

    // The look of each state; changing the current state's look shows it at once.
    void SetColor(ButtonState state, engine::Color color);
    engine::Color color(ButtonState state) const;
    void SetSpriteName(ButtonState state, std::string name);
    const std::string& spriteName(ButtonState state) const;
    Widget* target() const;

    // Called on every click, each guarded on its own: one that throws is logged and the others still run.
    ClickList onClick;
    // Called on every click after onClick, guarded as onClick is.
    ClickList onClickFeedback;
    // Clicks as a scripted touch would: nothing when disabled.
    void Click();

    // A content binding added in code, resolved as the content ones are.
    void AddBinding(engine::SceneObject& target, std::string method);
    // The content bindings, for the content check.
    const std::vector<engine::Ref<engine::SceneObject>>& bindingTargets() const { return _onClickTargets; }
    const std::vector<std::string>& bindingMethods() const { return _onClickMethods; }

    void OnPointerPress(bool pressed, engine::Vector2 screenPoint) override;
    void OnPointerHover(bool over) override;
    void OnPointerClick() override;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    void Show(ButtonState state);

    engine::Ref<Widget> _target;
    engine::Color _normalColor;
    engine::Color _hoverColor{0.9f, 0.9f, 0.9f, 1};
    engine::Color _pressedColor{0.75f, 0.75f, 0.75f, 1};
    engine::Color _disabledColor{0.5f, 0.5f, 0.5f, 1};
    std::string _normalSprite, _hoverSprite, _pressedSprite, _disabledSprite;
    std::vector<engine::Ref<engine::SceneObject>> _onClickTargets;
    std::vector<std::string> _onClickMethods;

    ButtonState state_ = ButtonState::Normal;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace toolkit

KARVOLD_ENUM(toolkit::ButtonState, {"Normal", 0}, {"Hover", 1}, {"Pressed", 2}, {"Disabled", 3});
