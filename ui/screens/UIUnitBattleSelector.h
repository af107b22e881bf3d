#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace toolkit {
class Sprite;
}

namespace Project_Karvold {
class PlayerSelectedUnit;
class UnitInfo;
}  // namespace Project_Karvold

namespace Project_Karvold::UI {

// One entry of the battle screen's unit bar; the entries of a bar are siblings. A locked unit type is dimmed, shows
// its lock and takes no taps; the chosen entry is lit and carries the bar's frame. Closing the battle screen puts
// the default unit type back, so every battle starts with it.
class UIUnitBattleSelector : public engine::Component {
public:
    static constexpr engine::Color lockedColor{0, 0, 0, 0.3f};
    static constexpr engine::Color unlockedColor{0.9f, 0.9f, 0.9f, 0.8f};
    static constexpr engine::Color selectedColor{1, 1, 1, 1};

    // Chooses this entry's unit type.
    void Select();
    // The unit type this entry picks; null when the content names none.
    UnitInfo* Unit() const { return _unit.Get(); }
    void Deselect();
    void Unlock(bool value);

    bool IsUnlocked() const { return isUnlocked; }
    bool IsSelected() const { return isSelected; }

    void OnActivate() override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    void Show(bool selected);
    // The icon and every state of its button take one colour, so touching the icon does not change it.
    void Recolor(engine::Color color);
    void CollectOtherSelectors();

    engine::Ref<engine::SceneObject> _selectionBorders;
    engine::Ref<UnitInfo> _unit;
    engine::Ref<toolkit::Sprite> _icon;
    engine::Ref<engine::SceneObject> _lock;
    PlayerSelectedUnit* _selectedUnit = nullptr;

    bool isUnlocked = false;
    bool isSelected = false;
    std::vector<engine::Ref<UIUnitBattleSelector>> otherSelectors;
    bool otherSelectorsCollected = false;
};

}  // namespace Project_Karvold::UI
