#pragma once

#include <optional>
#include <string>

#include "core/events/HandlerList.h"
#include "game/data/GameEntity.h"

namespace Project_Karvold {

// An amount of in-game currency, kept in the stored preferences under the asset's key.
class Currency : public GameEntity {
public:
    int InitialValue() const { return _initialValue; }
    const std::string& Icon() const { return _icon; }

    // Read lazily from the stored preferences (the initial value when nothing is stored).
    int Current();
    // Both refuse negative amounts; Subtract also refuses to go below zero and Add past the largest int, changing
    // nothing.
    void Add(int amount);
    void Subtract(int amount);

    TorvaneInt::EventSystem::HandlerList<int> OnChange;
    TorvaneInt::EventSystem::HandlerList<int> OnAdd;       // with the new amount
    TorvaneInt::EventSystem::HandlerList<int> OnSubtract;  // with the amount taken

    static void Register(engine::TypeRegistry& types);

protected:
    std::optional<int> current;

private:
    void SetCurrent(int value);
    void EnsureLoaded();

    int _initialValue = 1;  // Initial value of Game Entity.
    std::string _icon;      // Name of currency icon.
};

}  // namespace Project_Karvold
