/*
 * Replaces the held count and then passes the plain number to the OnChange handlers, which find
 * Current already updated.
 */
#include "game/data/Reinforcements.h"

#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

void Reinforcements::SetCurrent(int value) {
    current = TorvaneInt::SmartVariables::eint(value);
    OnChange.Invoke(value);
}

void Reinforcements::Register(engine::TypeRegistry& types) {
    types.Register<Reinforcements>("Reinforcements").Base<GameEntity>();
}

}  // namespace Project_Karvold
