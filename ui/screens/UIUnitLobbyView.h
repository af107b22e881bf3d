#pragma once

#include <string>
#include <string_view>

#include "core/events/Channels.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace toolkit {
class Label;
}

namespace Project_Karvold {
class UnitInfo;
}

namespace Project_Karvold::UI {

// One unit type in the lobby view: its figure once the type is unlocked; until then a label on this object that
// names the stage unlocking it, rewritten when the language changes. The figure must not sit under this object,
// which hides itself for good once the type is unlocked.
class UIUnitLobbyView : public engine::Component {
public:
    static constexpr std::string_view LV_KEY = "lv_n";

    void OnActivate() override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    void ShowUnlockStage();
    void HandleChangeLocalization(engine::Object* sender, const std::string& language);

    engine::Ref<UnitInfo> _unit;
    engine::Ref<engine::SceneObject> _unitOnScene;
    engine::Ref<toolkit::Label> _unlockLvLabel;
    TorvaneInt::EventSystem::StringEvent* _onChangeLocalization = nullptr;

    bool subscribed = false;
};

}  // namespace Project_Karvold::UI
