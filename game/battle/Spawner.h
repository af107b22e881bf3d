#pragma once

#include <vector>

#include "core/events/Channels.h"
#include "game/data/GameEntity.h"
#include "game/data/GameEnums.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace Project_Karvold {

class PlayerSelectedUnit;
class UnitPool;
class UnitStateMachine;

// Takes units of the selected type from the unit pool, places them and tracks them until they hide (after their
// death) or disappear (into a castle part), or until Clear; each of these returns the unit to the pool.
class Spawner : public GameEntity {
public:
    // A null or destroyed pool is an ArgumentNullError "unitPool". Forgets the tracked units without returning them.
    void Construct(engine::Ref<UnitPool> unitPool);
    // Warps a unit of the selected type to the point at full health and announces it with its UnitInfo* boxed in the
    // payload. A key of no template is the pool's error, before anything is announced.
    void Spawn(engine::Vector3 position);
    // Returns every tracked unit to the pool, in spawn order.
    void Clear();

    // The units spawned and not yet returned, in spawn order.
    std::vector<UnitStateMachine*> Units() const;

    static void Register(engine::TypeRegistry& types);

private:
    void HandleStateChange(engine::Object* sender, UnitStates state);
    void Forget(UnitStateMachine& unit);
    void Return(UnitStateMachine& unit);

    TorvaneInt::EventSystem::CustomEvent* _onUnitSpawn = nullptr;
    PlayerSelectedUnit* _selectedUnit = nullptr;

    engine::Ref<UnitPool> pool;
    std::vector<engine::Ref<UnitStateMachine>> units;
    const std::vector<UnitStates> supportedState{UnitStates::Hide, UnitStates::Disappear};
};

}  // namespace Project_Karvold
