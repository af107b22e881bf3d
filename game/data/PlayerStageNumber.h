#pragma once

#include <optional>

#include "core/events/HandlerList.h"
#include "game/data/GameEntity.h"

namespace Project_Karvold {

// The stage the player is on, kept in the stored preferences under the asset's key.
class PlayerStageNumber : public GameEntity {
public:
    // Read lazily from the stored preferences (1 when nothing is stored); once the campaign's size is known, a
    // stored number outside it is read as the nearest stage, so damaged progress cannot leave the game stageless.
    virtual int Current();
    // The campaign's last stage, told by its catalogue; 0 or less (an empty campaign) sets no range.
    void KeepWithin(int lastStage);
    // Advances to the next stage; the caller keeps the number within the catalogue.
    void StageComplete();

    TorvaneInt::EventSystem::HandlerList<int> OnChange;

    static void Register(engine::TypeRegistry& types);

protected:
    virtual void SetCurrent(int value);

    std::optional<int> current;

private:
    void EnsureLoaded();
    void BringIntoRange();

    int lastStage = 0;
};

}  // namespace Project_Karvold
