/*
 * Replays a scale and a colour pulse on a label when the reinforcement count rises or is reported
 * unchanged. The component listens only while active: activation takes the current count as the
 * baseline and subscribes, deactivation unsubscribes. The label's text is not touched here.
 */
#include "ui/screens/UIReinforcementLabel.h"

#include "game/data/Reinforcements.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/tween/ColorTweener.h"
#include "platform/ui/tween/ScaleTweener.h"
#include "platform/ui/widgets/Label.h"

namespace Project_Karvold::UI {

using CountHandler = TorvaneInt::EventSystem::Handler<int>;

void UIReinforcementLabel::OnActivate() {
    if (!_reinforcements)
        throw engine::ArgumentNullError("_reinforcements");
    // Taken afresh at each activation, so a change made while the label was inactive is not
    // compared with an outdated count.
    previousValue = _reinforcements->Current();
    if (!subscribed) {
        _reinforcements->OnChange.Subscribe(CountHandler::Of<&UIReinforcementLabel::HandleChange>(this));
        subscribed = true;
    }
}

void UIReinforcementLabel::OnDeactivate() {
    if (!subscribed)
        return;
    // No null check is needed, as subscribed becomes true only after OnActivate has tested the
    // pointer.
    _reinforcements->OnChange.Unsubscribe(CountHandler::Of<&UIReinforcementLabel::HandleChange>(this));
    subscribed = false;
}

void UIReinforcementLabel::HandleChange(int value) {
    // From 3, a report of 4 or 3 pulses and a report of 2 does not.
    if (value >= previousValue) {
        if (_tweenScale) {
            // Put back to the start value at once, so a pulse cut off half-way begins again from
            // its first frame.
            if (_label)
                _label->transform().SetLocalScale(_tweenScale->from());
            _tweenScale->Rewind();
            _tweenScale->SetEnabled(true);
            _tweenScale->Play(engine::TweenDirection::Forward);
        }
        if (_tweenColor) {
            if (_label)
                _label->SetColor(_tweenColor->from());
            _tweenColor->Rewind();
            _tweenColor->SetEnabled(true);
            _tweenColor->Play(engine::TweenDirection::Forward);
        }
    }
    // Also stored after a drop: going 5, 3, 4 pulses at 4, because it is compared with 3.
    previousValue = value;
}

void UIReinforcementLabel::Register(engine::TypeRegistry& types) {
    types.Register<UIReinforcementLabel>("UIReinforcementLabel")
        .Field("_reinforcements", &UIReinforcementLabel::_reinforcements)
        .Field("_label", &UIReinforcementLabel::_label)
        .Field("_tweenScale", &UIReinforcementLabel::_tweenScale)
        .Field("_tweenColor", &UIReinforcementLabel::_tweenColor);
}

}  // namespace Project_Karvold::UI
