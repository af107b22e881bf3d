/*
 * Keeps a unit's health and tells others about it. Changes pass through SetCurrent, which clamps
 * at 0 and raises the revision, and are then announced with AnnounceChange. Adding and subtracting
 * first fire their own event, and a subtraction checks for death last.
 */
#include "game/units/UnitHealth.h"

#include <algorithm>

#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

using TorvaneInt::SmartVariables::eint;

namespace {
int Magnitude(int value) {
    // The platform's absolute value refuses the one int without a positive counterpart.
    if (value == eint::MinValue)
        throw engine::OverflowError("Negating the minimum value of a twos complement number is invalid.");
    return value < 0 ? -value : value;
}
}  // namespace

eint UnitHealth::Maximum() {
    // The field is public, so a maximum assigned before the first read takes the place of the
    // initial value.
    if (!maximum)
        maximum = eint(_initialValue);
    return *maximum;
}

eint UnitHealth::Current() {
    if (!current)
        current = eint(_initialValue);
    return *current;
}

void UnitHealth::SetCurrent(int value) {
    current = eint(std::max(value, 0));
    ++revision;
}

void UnitHealth::AnnounceChange(engine::Object* source) {
    // Callbacks and channel get the same number, even if a callback changes the health in between.
    const int now = static_cast<int>(Current());
    OnChange.Invoke(this, source, now);
    if (_onHealthChange)
        _onHealthChange->Invoke(this, now);
}

void UnitHealth::Restore(engine::Object* source) {
    SetCurrent(static_cast<int>(Maximum()));
    AnnounceChange(source);
}

void UnitHealth::Add(engine::Object* source, int value) {
    // Magnitude throws before anything is stored, so a refused value changes no health and fires
    // no event.
    SetCurrent(static_cast<int>(Current() + Magnitude(value)));
    OnAdd.Invoke(this, source, value);
    AnnounceChange(source);
}

void UnitHealth::Subtract(engine::Object* source, int value) {
    // The sign does not matter here: with 5 left, both 8 and -8 give -3, stored as 0. OnSubtract
    // still receives the value as passed, OnChange receives 0.
    SetCurrent(static_cast<int>(Current() - Magnitude(value)));
    OnSubtract.Invoke(this, source, value);
    AnnounceChange(source);
    // Health is read again after the listeners have run, so one that restored it during the
    // announcement prevents the death.
    if (static_cast<int>(Current()) <= 0) {
        OnDead.Invoke(this, nullptr);
        if (_onUnitDead)
            _onUnitDead->Invoke(this);
    }
}

void UnitHealth::Set(engine::Object* source, int value) {
    SetCurrent(value);
    AnnounceChange(source);
}

void UnitHealth::Register(engine::TypeRegistry& types) {
    types.Register<UnitHealth>("UnitHealth")
        .Field("_initialValue", &UnitHealth::_initialValue)
        .Field("_onHealthChange", &UnitHealth::_onHealthChange)
        .Required()
        .Field("_onUnitDead", &UnitHealth::_onUnitDead);
}

}  // namespace Project_Karvold
