/*
 * Runs the result form's opening and closing as frame-by-frame routines around the blur. Open
 * fills in the labels and picks an effect, then Opening sends the battle screen's elements back,
 * raises the blur, plays the effect and brings in the form's own elements. Disable hides blur and
 * effect at once, and Closing sends the form's elements back and counts the blur down before it
 * stops the battle controller and disables the base form. The vfx reference carries the chosen
 * effect from Open to Disable.
 */
#include "ui/screens/BattleResultForm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/battle/Battle.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/BlurEffect.h"
#include "platform/engine/effects/ParticleEmitter.h"
#include "platform/ui/widgets/Label.h"
#include "ui/screens/UIBattleController.h"
#include "ui/screens/UIMovingObject.h"

namespace Project_Karvold::UI {

void ResultLabelColor::Register(engine::TypeRegistry& types) {
    types.Register<ResultLabelColor>("ResultLabelColor")
        .Field("_result", &ResultLabelColor::_result)
        .Field("_labelColor", &ResultLabelColor::_labelColor);
}

engine::BlurEffect& BattleResultForm::Blur() const {
    if (!_blur)
        throw engine::ArgumentNullError("_blur");
    return *_blur;
}

void BattleResultForm::Open(BattleResults result) {
    if (sceneObject().IsActiveInTree())
        return;
    UIForm::Enable();
    const bool defeat = result == BattleResults::Defeat;
    if (toolkit::Label* label = _result.Get()) {
        label->SetKey(std::string(defeat ? DEFEAT : VICTORY));
        // Black with zero alpha stays in force when no entry matches the result, so each result
        // needs an entry in _resultColors to get a colour of its own. The first match wins, and
        // empty references are skipped.
        engine::Color color{0, 0, 0, 0};
        for (const engine::Ref<ResultLabelColor>& entry : _resultColors)
            if (entry && entry->Result() == result) {
                color = entry->LabelColor();
                break;
            }
        label->SetColor(color);
    }
    ShowFigures();
    vfx = defeat ? _defeatVFX : _victoryVFX;
    StartRoutine(Opening());
}

std::string BattleResultForm::FormatTime(double seconds) {
    // A day's worth of minutes is past any battle; the bound keeps the text short for a time that is not one.
    constexpr double MOST = 24 * 60 * 60 - 1;
    // NaN is caught first, because clamp would let it through and its conversion to an integer is
    // undefined. Traced: 125.9 gives 125 and "2:05", -3 gives "0:00", and infinity is held at
    // 86399 and gives "1439:59".
    const double whole = std::isnan(seconds) ? 0 : std::floor(std::clamp(seconds, 0.0, MOST));
    const auto total = static_cast<long>(whole);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

void BattleResultForm::ShowFigures() {
    if (!_battle)
        return;
    const BattleFigures& figures = _battle->Figures();
    if (toolkit::Label* label = _time.Get())
        label->SetText(FormatTime(figures.seconds));
    if (toolkit::Label* label = _unitsSent.Get())
        label->SetText(std::to_string(figures.unitsSent));
    if (toolkit::Label* label = _unitsLeft.Get())
        label->SetText(std::to_string(figures.unitsLeft));
}

engine::Routine BattleResultForm::Opening() {
    engine::BlurEffect& blur = Blur();
    // Zeroed before the blur is switched on, so an amount left from earlier is not shown and the
    // loop below starts from 0.
    blur.SetAmount(0);
    blur.SetEnabled(true);
    for (const engine::Ref<UIMovingObject>& element : _battleScreenMovingObjects)
        if (element)
            element->ToBeginning(false);
    // Six steps of 0.15 reach 0.90 and the seventh passes 1, so the rise takes seven frames; the
    // effect and the form's elements wait for it.
    while (blur.amount() < BLUR_AMOUNT) {
        co_await engine::WaitFrameEnd{};
        blur.SetAmount(blur.amount() + BLUR_STEP);
    }
    if (engine::ParticleEmitter* effect = vfx.Get()) {
        effect->sceneObject().SetActive(true);
        effect->Play();
    }
    for (const engine::Ref<UIMovingObject>& element : _fromsMovingObjects)
        if (element)
            element->ToFinish(false);
}

void BattleResultForm::Disable() {
    if (!sceneObject().IsActiveInTree())
        return;
    Blur().SetEnabled(false);
    if (engine::ParticleEmitter* effect = vfx.Get())
        effect->sceneObject().SetActive(false);
    // Forgotten here, so the choice of effect is tied to one showing; Open makes the next one.
    vfx = nullptr;
    StartRoutine(Closing());
}

engine::Routine BattleResultForm::Closing() {
    engine::BlurEffect& blur = Blur();
    for (const engine::Ref<UIMovingObject>& element : _fromsMovingObjects)
        if (element)
            element->ToBeginning(false);
    // The blur is already switched off, so the falling amount only times the exit while the form's
    // elements move out. Testing for more than 0 ends the loop even when rounding misses an exact
    // zero.
    while (blur.amount() > 0) {
        co_await engine::WaitFrameEnd{};
        blur.SetAmount(blur.amount() - BLUR_STEP);
    }
    if (!_uiBattleController)
        throw engine::ArgumentNullError("_uiBattleController");
    _uiBattleController->Stop();
    UIForm::Disable();
}

void BattleResultForm::Register(engine::TypeRegistry& types) {
    types.Register<BattleResultForm>("BattleResultForm")
        .Base<UIForm>()
        .Field("_blur", &BattleResultForm::_blur)
        .Field("_battleScreenMovingObjects", &BattleResultForm::_battleScreenMovingObjects)
        .Field("_fromsMovingObjects", &BattleResultForm::_fromsMovingObjects)
        .Field("_result", &BattleResultForm::_result)
        .Field("_resultColors", &BattleResultForm::_resultColors)
        .Field("_victoryVFX", &BattleResultForm::_victoryVFX)
        .Field("_defeatVFX", &BattleResultForm::_defeatVFX)
        .Field("_uiBattleController", &BattleResultForm::_uiBattleController)
        .Field("_battle", &BattleResultForm::_battle)
        .Field("_time", &BattleResultForm::_time)
        .Field("_unitsSent", &BattleResultForm::_unitsSent)
        .Field("_unitsLeft", &BattleResultForm::_unitsLeft);
}

}  // namespace Project_Karvold::UI
