#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace toolkit {
class Label;
class ColorTweener;
class ScaleTweener;
}  // namespace toolkit

namespace Project_Karvold {
class Reinforcements;
}

namespace Project_Karvold::UI {

// Makes the reinforcements number pulse, in scale and colour, whenever the count rises or is set to the same value
// again; a falling count (a spawn) does not pulse.
class UIReinforcementLabel : public engine::Component {
public:
    void OnActivate() override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    void HandleChange(int value);

    Reinforcements* _reinforcements = nullptr;
    engine::Ref<toolkit::Label> _label;
    engine::Ref<toolkit::ScaleTweener> _tweenScale;
    engine::Ref<toolkit::ColorTweener> _tweenColor;

    int previousValue = 0;
    bool subscribed = false;
};

}  // namespace Project_Karvold::UI
