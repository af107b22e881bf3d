#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "ui/screens/UIForm.h"

namespace engine {
class BlurEffect;
class ParticleEmitter;
}  // namespace engine
namespace toolkit {
class Label;
}

namespace Project_Karvold {
class Battle;
}

namespace Project_Karvold::UI {

class UIBattleController;
class UIMovingObject;

// The colour the result label takes for one result; an entry of the result form, on an object of its own.
class ResultLabelColor : public engine::Component {
public:
    BattleResults Result() const { return _result; }
    engine::Color LabelColor() const { return _labelColor; }

    static void Register(engine::TypeRegistry& types);

private:
    BattleResults _result = BattleResults::Victory;
    engine::Color _labelColor;
};

// Closes a battle: shown over the battle field as the blur rises frame by frame, it names the result in the result's
// colour, tells the battle's figures (its time, the units sent and the units left) and plays the victory or defeat
// effect. Leaving it sharpens the picture at once, lets the blur run back
// down frame by frame and only then hands over to the change back to the lobby.
class BattleResultForm : public UIForm {
public:
    static constexpr std::string_view VICTORY = "victory";
    static constexpr std::string_view DEFEAT = "defeat";
    static constexpr float BLUR_STEP = 0.15f;
    static constexpr float BLUR_AMOUNT = 1.0f;

    // Ignored while the form is shown.
    void Open(BattleResults result);

    // A battle's length as minutes and seconds, "m:ss", the seconds rounded down; nothing below 0:00.
    static std::string FormatTime(double seconds);

    static void Register(engine::TypeRegistry& types);

protected:
    // Ignored while the form is hidden.
    void Disable() override;

private:
    engine::Routine Opening();
    engine::Routine Closing();
    engine::BlurEffect& Blur() const;
    void ShowFigures();

    engine::Ref<engine::BlurEffect> _blur;
    std::vector<engine::Ref<UIMovingObject>> _battleScreenMovingObjects;
    std::vector<engine::Ref<UIMovingObject>> _fromsMovingObjects;
    engine::Ref<toolkit::Label> _result;
    std::vector<engine::Ref<ResultLabelColor>> _resultColors;
    engine::Ref<engine::ParticleEmitter> _victoryVFX;
    engine::Ref<engine::ParticleEmitter> _defeatVFX;
    engine::Ref<UIBattleController> _uiBattleController;
    Battle* _battle = nullptr;  // whose figures the labels below show; without it they keep their text
    engine::Ref<toolkit::Label> _time;
    engine::Ref<toolkit::Label> _unitsSent;
    engine::Ref<toolkit::Label> _unitsLeft;

    engine::Ref<engine::ParticleEmitter> vfx;
};

}  // namespace Project_Karvold::UI
