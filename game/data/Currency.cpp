#include "game/data/Currency.h"

#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/storage/StoredPreferences.h"

namespace Project_Karvold {

namespace {
// Amounts wrap around like the platform's unchecked integers instead of overflowing.
int Wrap(long long value) {
    return static_cast<int>(static_cast<unsigned int>(value));
}

void RefuseNegative(int amount) {
    if (amount < 0)
        throw engine::ArgumentError("Negative numbers are not supported!");
}
}  // namespace

void Currency::EnsureLoaded() {
    if (!current)
        current = engine::StoredPreferences::GetInt(Key(), _initialValue);
}

int Currency::Current() {
    EnsureLoaded();
    return *current;
}

void Currency::SetCurrent(int value) {
    EnsureLoaded();
    current = value;
    engine::StoredPreferences::SetInt(Key(), value);
    OnChange.Invoke(value);
}

void Currency::Add(int amount) {
    RefuseNegative(amount);
    SetCurrent(Wrap(static_cast<long long>(Current()) + amount));
    OnAdd.Invoke(Current());
}

void Currency::Subtract(int amount) {
    RefuseNegative(amount);
    if (Current() - amount < 0) {
        throw engine::OperationCancelledError(
            "You can not subtract more currency than the 'Current' value! Currency: " + std::to_string(Current()) +
            " / " + std::to_string(amount) + ".");
    }
    SetCurrent(Wrap(static_cast<long long>(Current()) - amount));
    OnSubtract.Invoke(amount);
}

void Currency::Register() {
    engine::TypeRegistry::Instance()
        .Register<Currency>("Currency")
        .Base<GameEntity>()
        .Field("_initialValue", &Currency::_initialValue)
        .Field("_icon", &Currency::_icon);
}

}  // namespace Project_Karvold
