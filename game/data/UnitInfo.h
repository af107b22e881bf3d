#pragma once

#include <string>

#include "game/data/MarkerComponents.h"

namespace Project_Karvold {

class PlayerStageNumber;

// Describes a unit type: its name key (also its selection key), the stage that unlocks it and how many may fight.
class UnitInfo : public UnitComponent {
public:
    const std::string& NameKey() const { return _nameKey; }
    std::string Name() const;
    int UnlockStage() const { return _unlockStage; }
    int MaximumCount() const { return _maximumCount; }
    // True once the player's current stage has reached the unlock stage.
    bool IsUnlocked() const;

    static void Register(engine::TypeRegistry& types);

private:
    std::string _nameKey;
    int _unlockStage = 0;
    int _maximumCount = 50;
    PlayerStageNumber* _stageNumber = nullptr;
};

}  // namespace Project_Karvold
