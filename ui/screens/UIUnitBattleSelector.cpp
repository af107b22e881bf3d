/*
 * Keeps one entry's lock, colour and frame in step with the unit type and with the shared current
 * selection, which is held as a name key. Selection is exclusive among siblings: lighting one
 * entry deselects the others it collected on its first activation. Colour changes all pass through
 * Recolor, which paints icon and button alike.
 */
#include "ui/screens/UIUnitBattleSelector.h"

#include "game/data/PlayerSelectedUnit.h"
#include "game/data/UnitInfo.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Sprite.h"

namespace Project_Karvold::UI {

void UIUnitBattleSelector::OnActivate() {
    if (!_unit)
        throw engine::ArgumentNullError("_unit");
    if (!_selectedUnit)
        throw engine::ArgumentNullError("_selectedUnit");
    if (!otherSelectorsCollected)
        CollectOtherSelectors();
    // Unlock must run before Show, which reads isUnlocked to pick the colour of an unselected
    // entry.
    Unlock(_unit->IsUnlocked());
    Show(_unit->NameKey() == _selectedUnit->Current());
}

void UIUnitBattleSelector::OnDeactivate() {
    // Only the selected entry resets the shared choice, so the other entries of the bar leave it
    // alone as they deactivate.
    if (!isSelected)
        return;
    if (_selectedUnit)
        _selectedUnit->Reset();
    Show(false);
}

void UIUnitBattleSelector::CollectOtherSelectors() {
    // Set even when there is no parent, so the search runs once; siblings added later are not
    // picked up.
    otherSelectorsCollected = true;
    const engine::Transform* parent = transform().parent();
    if (!parent)
        return;
    for (engine::Transform* child : parent->children())
        if (auto* other = child->sceneObject().GetComponent<UIUnitBattleSelector>(); other && other != this)
            otherSelectors.emplace_back(other);
}

void UIUnitBattleSelector::Unlock(bool value) {
    isUnlocked = value;
    if (_lock)
        _lock->SetActive(!value);
    // The colours go first: a button that is switched off shows its disabled colour at once.
    Recolor(value ? unlockedColor : lockedColor);
    if (_icon)
        if (auto* button = _icon->GetComponent<toolkit::Button>())
            button->SetEnabled(value);
}

void UIUnitBattleSelector::Select() {
    Show(true);
    // Stores the same key that OnActivate compares with, so the choice can be recognised on a
    // later activation.
    _selectedUnit->Change(_unit->NameKey());
}

void UIUnitBattleSelector::Deselect() {
    Show(false);
}

void UIUnitBattleSelector::Show(bool selected) {
    isSelected = selected;
    if (!selected) {
        Recolor(isUnlocked ? unlockedColor : lockedColor);
        // Returning here keeps the frame where it is and ends the chain: the Deselect calls below
        // arrive with false and never reach the loop.
        return;
    }
    Recolor(selectedColor);
    if (_selectionBorders)
        _selectionBorders->transform().SetPosition(transform().position());
    // The references are tested each time because a sibling may have been destroyed since it was
    // collected.
    for (const auto& other : otherSelectors)
        if (other)
            other->Deselect();
}

void UIUnitBattleSelector::Recolor(engine::Color color) {
    if (!_icon)
        return;
    _icon->SetColor(color);
    // The button holds a colour for each state, so setting the icon alone would last only until
    // the next state change.
    if (auto* button = _icon->GetComponent<toolkit::Button>())
        for (auto state : {toolkit::ButtonState::Normal, toolkit::ButtonState::Hover, toolkit::ButtonState::Pressed,
                           toolkit::ButtonState::Disabled})
            button->SetColor(state, color);
}

void UIUnitBattleSelector::Register(engine::TypeRegistry& types) {
    types.Register<UIUnitBattleSelector>("UIUnitBattleSelector")
        .Field("_selectionBorders", &UIUnitBattleSelector::_selectionBorders)
        .Field("_unit", &UIUnitBattleSelector::_unit)
        .Field("_icon", &UIUnitBattleSelector::_icon)
        .Field("_lock", &UIUnitBattleSelector::_lock)
        .Field("_selectedUnit", &UIUnitBattleSelector::_selectedUnit)
        .Method("Select", &UIUnitBattleSelector::Select)
        .Method("Deselect", &UIUnitBattleSelector::Deselect);
}

}  // namespace Project_Karvold::UI
