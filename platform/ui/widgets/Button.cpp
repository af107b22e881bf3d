/*
 * Turns pointer events and activation changes into one current state and paints that state on the
 * target widget. The event and activation handlers end in Show, which records the state and then
 * pushes its colour and sprite; the setters call it again when they change the look now showing.
 * Pointer clicks and clicks made in code both pass through Click, which runs onClick and then
 * onClickFeedback. OnCreate turns the paired content lists into onClick entries, and these find
 * their operation by name when the click comes.
 */
#include "platform/ui/widgets/Button.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/widgets/Sprite.h"
#include "platform/ui/widgets/Widget.h"

namespace toolkit {

namespace {

// The registered operation `method` of each component of the object that has one, as animation clip events find
// theirs.
std::vector<std::pair<engine::Ref<engine::Component>, const engine::NamedMethod*>> Receivers(
    const engine::SceneObject& target, const std::string& method) {
    // Holds Refs rather than raw pointers, because an operation run for one entry may destroy the
    // component of a later one; the caller checks each again before using it.
    std::vector<std::pair<engine::Ref<engine::Component>, const engine::NamedMethod*>> found;
    const engine::TypeRegistry& registry = target.world()->types();
    for (const auto& component : target.components()) {
        const engine::TypeInfo* type = registry.TypeOf(*component);
        // A component whose type is not registered is passed over, as is one without the
        // operation.
        if (const engine::NamedMethod* named = type != nullptr ? type->FindMethod(method) : nullptr)
            found.emplace_back(component.get(), named);
    }
    return found;
}

}  // namespace

void Button::SetColor(ButtonState state, engine::Color color) {
    switch (state) {
        case ButtonState::Normal:
            _normalColor = color;
            break;
        case ButtonState::Hover:
            _hoverColor = color;
            break;
        case ButtonState::Pressed:
            _pressedColor = color;
            break;
        case ButtonState::Disabled:
            _disabledColor = color;
            break;
    }
    if (state == state_)
        Show(state_);
}

engine::Color Button::color(ButtonState state) const {
    switch (state) {
        case ButtonState::Hover:
            return _hoverColor;
        case ButtonState::Pressed:
            return _pressedColor;
        case ButtonState::Disabled:
            return _disabledColor;
        case ButtonState::Normal:
            break;
    }
    // Normal leaves the switch to share this return, so a value outside the enum also gets the
    // normal look.
    return _normalColor;
}

void Button::SetSpriteName(ButtonState state, std::string name) {
    switch (state) {
        case ButtonState::Normal:
            _normalSprite = std::move(name);
            break;
        case ButtonState::Hover:
            _hoverSprite = std::move(name);
            break;
        case ButtonState::Pressed:
            _pressedSprite = std::move(name);
            break;
        case ButtonState::Disabled:
            _disabledSprite = std::move(name);
            break;
    }
    if (state == state_)
        Show(state_);
}

const std::string& Button::spriteName(ButtonState state) const {
    switch (state) {
        case ButtonState::Hover:
            return _hoverSprite;
        case ButtonState::Pressed:
            return _pressedSprite;
        case ButtonState::Disabled:
            return _disabledSprite;
        case ButtonState::Normal:
            break;
    }
    return _normalSprite;
}

// Resolved afresh on each call, so a target that no longer resolves falls back to the widget on
// this object. Null when there is neither.
Widget* Button::target() const {
    if (Widget* widget = _target.Get())
        return widget;
    return GetComponent<Widget>();
}

void Button::Click() {
    if (!IsActiveAndEnabled())
        return;
    // The enabled check is made once for both lists: an onClick callback that disables the button
    // does not silence the feedback of the same click.
    onClick.ForEach([this](const auto& callback) { engine::Guard(*this, "onClick", callback); });
    onClickFeedback.ForEach([this](const auto& callback) { engine::Guard(*this, "onClickFeedback", callback); });
}

// A method that matches nothing now is logged but still bound, so a component added later can
// answer it.
void Button::AddBinding(engine::SceneObject& target, std::string method) {
    if (Receivers(target, method).empty())
        engine::Log::Error("Button on '" + name() + "': no component of '" + target.name() + "' has an operation \"" +
                           method + "\" for the click");
    onClick.Add([object = engine::Ref<engine::SceneObject>(&target), method = std::move(method)] {
        // Looked up at every click: components may have come or gone since the binding was made.
        const engine::SceneObject* receiver = object.Get();
        // Thrown inside the callback, this ends in the guard that Click puts around each entry, so
        // the other bindings still run.
        if (receiver == nullptr)
            throw engine::InvalidOperationError("the object bound to the click was destroyed");
        // Each receiver has its own guard, so one that throws does not stop the next component
        // with the same operation.
        for (const auto& [component, named] : Receivers(*receiver, method))
            if (engine::Component* c = component.Get())
                engine::Guard(*c, method.c_str(), [c, call = named] { (*call)(*c); });
    });
}

void Button::OnCreate() {
    if (_onClickTargets.size() != _onClickMethods.size())
        engine::Log::Error("Button on '" + name() + "': _onClickTargets has " + std::to_string(_onClickTargets.size()) +
                           " entries but _onClickMethods has " + std::to_string(_onClickMethods.size()));
    // Entries pair up by index and the surplus is dropped: three targets with two methods bind the
    // first two.
    const std::size_t count = std::min(_onClickTargets.size(), _onClickMethods.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (engine::SceneObject* target = _onClickTargets[i].Get())
            AddBinding(*target, _onClickMethods[i]);
        else
            engine::Log::Error("Button on '" + name() + "': _onClickTargets[" + std::to_string(i) +
                               "] names no object");
    }
}

void Button::OnActivate() {
    // A press does not outlive a spell of being disabled, but hovered_ does, so a button enabled
    // under the pointer comes back in its hover look.
    pressed_ = false;
    Show(hovered_ ? ButtonState::Hover : ButtonState::Normal);
}

void Button::OnDeactivate() {
    pressed_ = false;
    Show(ButtonState::Disabled);
}

void Button::OnPointerPress(bool pressed, engine::Vector2 /*screenPoint*/) {
    if (!IsActiveAndEnabled())
        return;
    pressed_ = pressed;
    Show(pressed ? ButtonState::Pressed : (hovered_ ? ButtonState::Hover : ButtonState::Normal));
}

void Button::OnPointerHover(bool over) {
    // Recorded even while disabled or pressed, because OnActivate and the end of a press choose
    // their look from it.
    hovered_ = over;
    if (IsActiveAndEnabled() && !pressed_)
        Show(over ? ButtonState::Hover : ButtonState::Normal);
}

void Button::OnPointerClick() {
    Click();
}

void Button::Show(ButtonState state) {
    // Set before the widget is looked up, so state() is right even for a button with nothing to
    // paint.
    state_ = state;
    Widget* widget = target();
    if (widget == nullptr)
        return;
    widget->SetColor(color(state));
    const std::string& sprite = spriteName(state);
    if (auto* picture = dynamic_cast<Sprite*>(widget); picture != nullptr && !sprite.empty())
        picture->SetSpriteName(sprite);
}

void Button::Register(engine::TypeRegistry& types) {
    // Registering Click makes it an operation that bindings can name, so one button can click
    // another, subject to that button's own enabled check.
    types.Register<Button>("Button")
        .Field("_target", &Button::_target)
        .Field("_normalColor", &Button::_normalColor)
        .Field("_hoverColor", &Button::_hoverColor)
        .Field("_pressedColor", &Button::_pressedColor)
        .Field("_disabledColor", &Button::_disabledColor)
        .Field("_normalSprite", &Button::_normalSprite)
        .Field("_hoverSprite", &Button::_hoverSprite)
        .Field("_pressedSprite", &Button::_pressedSprite)
        .Field("_disabledSprite", &Button::_disabledSprite)
        .Field("_onClickTargets", &Button::_onClickTargets)
        .Required()
        .Field("_onClickMethods", &Button::_onClickMethods)
        .Method("Click", &Button::Click);
}

}  // namespace toolkit
