#pragma once

#include "core/events/HandlerList.h"
#include "core/values/eint.h"
#include "game/data/GameEntity.h"

namespace Project_Karvold {

// How many more units the player may spawn in the running battle; held scrambled, never stored.
class Reinforcements : public GameEntity {
public:
    int Current() const { return static_cast<int>(current); }
    // Takes any count, even the same one, and calls OnChange with it.
    void SetCurrent(int value);

    TorvaneInt::EventSystem::HandlerList<int> OnChange;

    static void Register(engine::TypeRegistry& types);

private:
    TorvaneInt::SmartVariables::eint current{0};
};

}  // namespace Project_Karvold
