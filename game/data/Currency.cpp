/*
 * Keeps one integer balance, read from the stored preferences once and cached. Add and Subtract
 * check the amount, then pass the result to SetCurrent, which updates cache and store and raises
 * OnChange before their own event follows. A refused amount throws before the balance is changed.
 */
#include "game/data/Currency.h"

#include <limits>
#include <string>

#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/storage/StoredPreferences.h"

namespace Project_Karvold {

namespace {
// Sums are taken in a wider type: a stored amount may be anything an int holds, a negative one included.
using Wide = long long;

std::string Amounts(int current, int amount) {
    return " Currency: " + std::to_string(current) + " / " + std::to_string(amount) + ".";
}

void RefuseNegative(int amount) {
    if (amount < 0)
        throw engine::ArgumentError("Negative numbers are not supported!");
}
}  // namespace

void Currency::EnsureLoaded() {
    // An empty optional means not read yet, so a balance of 0 still counts as loaded.
    if (!current)
        current = engine::PreferencesIn(services()).GetInt(Key(), _initialValue);
}

int Currency::Current() {
    EnsureLoaded();
    return *current;
}

void Currency::SetCurrent(int value) {
    EnsureLoaded();
    current = value;
    engine::PreferencesIn(services()).SetInt(Key(), value);
    OnChange.Invoke(value);
}

void Currency::Add(int amount) {
    RefuseNegative(amount);
    // Refused like a subtraction below zero: wrapping around would turn a rich player's purse negative.
    const Wide sum = Wide{Current()} + amount;
    // Adding 10 to 2147483640 gives 2147483650, over the limit of 2147483647, and is refused.
    if (sum > std::numeric_limits<int>::max())
        throw engine::OperationCancelledError("You can not add more currency than the largest amount!" +
                                              Amounts(Current(), amount));
    SetCurrent(static_cast<int>(sum));
    // Read again after OnChange, so a handler there that changed the balance shows in what OnAdd
    // reports.
    OnAdd.Invoke(Current());
}

void Currency::Subtract(int amount) {
    RefuseNegative(amount);
    const Wide rest = Wide{Current()} - amount;
    // A stored balance of -5 refuses even a subtraction of 0, while adding 10 to it gives 5.
    if (rest < 0)
        throw engine::OperationCancelledError("You can not subtract more currency than the 'Current' value!" +
                                              Amounts(Current(), amount));
    SetCurrent(static_cast<int>(rest));
    OnSubtract.Invoke(amount);
}

void Currency::Register(engine::TypeRegistry& types) {
    types.Register<Currency>("Currency")
        .Base<GameEntity>()
        .Field("_initialValue", &Currency::_initialValue)
        .Field("_icon", &Currency::_icon);
}

}  // namespace Project_Karvold
