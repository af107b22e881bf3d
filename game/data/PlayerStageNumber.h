#pragma once

#include <optional>

#include "core/events/HandlerList.h"
#include "game/data/GameEntity.h"

namespace Project_Karvold {

// The stage the player is on, kept in the stored preferences under the asset's key.
class PlayerStageNumber : public GameEntity {
public:
    // Read lazily from the stored preferences (1 when nothing is stored).
    virtual int Current();
    // Advances to the next stage; the caller keeps the number within the catalogue.
    void StageComplete();

    TorvaneInt::EventSystem::HandlerList<int> OnChange;

    static void Register(engine::TypeRegistry& types);

protected:
    virtual void SetCurrent(int value);

    std::optional<int> current;

private:
    void EnsureLoaded();
};

}  // namespace Project_Karvold
