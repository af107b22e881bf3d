#pragma once

namespace Project_Karvold {

// What a battle's result tells the player of it, counted by the battle controller while the battle runs and fixed
// when it finishes.
struct BattleFigures {
    double seconds = 0;  // game time from the start to the finish
    int unitsSent = 0;   // units the player spawned, a unit sent again after it went into a castle part counted again
    // At the finish: the player's units alive on the field and the reinforcements not sent, the army the player
    // still had.
    int unitsLeft = 0;

    friend bool operator==(const BattleFigures&, const BattleFigures&) = default;
};

}  // namespace Project_Karvold
