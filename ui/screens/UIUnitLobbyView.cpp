/*
 * Decides on each activation whether a unit type appears as its figure or as a label with its
 * unlock stage. The unlocked path ends by deactivating this object, so only a locked entry listens
 * for language changes, and it does so until it is deactivated.
 */
#include "ui/screens/UIUnitLobbyView.h"

#include "game/data/UnitInfo.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/Localization.h"
#include "platform/ui/widgets/Label.h"

namespace Project_Karvold::UI {

using LanguageHandler = TorvaneInt::EventSystem::StringEvent::Handler;

void UIUnitLobbyView::OnActivate() {
    if (!_unit)
        throw engine::ArgumentNullError("_unit");
    const bool unlocked = _unit->IsUnlocked();
    if (_unitOnScene)
        _unitOnScene->SetActive(unlocked);
    if (unlocked) {
        // Returns before subscribing, so OnDeactivate finds subscribed false and has nothing to
        // undo.
        sceneObject().SetActive(false);
        return;
    }
    ShowUnlockStage();
    if (_onChangeLocalization && !subscribed) {
        _onChangeLocalization->Subscribe(LanguageHandler::Of<&UIUnitLobbyView::HandleChangeLocalization>(this));
        subscribed = true;
    }
}

void UIUnitLobbyView::OnDeactivate() {
    if (!subscribed)
        return;
    // The handler is built from the same method and object as in OnActivate, which is what
    // identifies the subscription to remove.
    _onChangeLocalization->Unsubscribe(LanguageHandler::Of<&UIUnitLobbyView::HandleChangeLocalization>(this));
    subscribed = false;
}

void UIUnitLobbyView::ShowUnlockStage() {
    if (_unlockLvLabel)
        _unlockLvLabel->SetText(
            toolkit::TextsIn(sceneObject().world()->services()).Format(LV_KEY, _unit->UnlockStage()));
}

void UIUnitLobbyView::HandleChangeLocalization(engine::Object*, const std::string&) {
    ShowUnlockStage();
}

void UIUnitLobbyView::Register(engine::TypeRegistry& types) {
    types.Register<UIUnitLobbyView>("UIUnitLobbyView")
        .Field("_unit", &UIUnitLobbyView::_unit)
        .Field("_unitOnScene", &UIUnitLobbyView::_unitOnScene)
        .Field("_unlockLvLabel", &UIUnitLobbyView::_unlockLvLabel)
        .Field("_onChangeLocalization", &UIUnitLobbyView::_onChangeLocalization);
}

}  // namespace Project_Karvold::UI
