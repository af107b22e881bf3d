#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace toolkit {
class Label;
class TweenColor;
class TweenScale;
}  // namespace toolkit

namespace Project_Karvold {
class Reinforcements;
}

namespace Project_Karvold::UI {

// Makes the reinforcements number pulse, in scale and colour, whenever the count rises or is set to the same value
// again; a falling count (a spawn) does not pulse.
class UIReinforcementLabel : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Register();

private:
    void HandleChange(int value);

    Reinforcements* _reinforcements = nullptr;
    engine::Ref<toolkit::Label> _label;
    engine::Ref<toolkit::TweenScale> _tweenScale;
    engine::Ref<toolkit::TweenColor> _tweenColor;

    int previousValue = 0;
    bool subscribed = false;
};

}  // namespace Project_Karvold::UI
