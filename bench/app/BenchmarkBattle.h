#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/storage/StoredPreferences.h"

namespace engine {
class Component;
}

namespace Project_Karvold {

class Battle;
class CastleDurability;
class Spawner;
class UnitStateMachine;

namespace bench {

// What one frame cost on the wall clock: all of it, and its fixed steps (fixed update, physics, navigation).
struct FrameSample {
    double frameSeconds = 0;
    double fixedStepSeconds = 0;
    engine::FrameTimings parts;
};

// The median and the 99th percentile of a series, in milliseconds.
struct Spread {
    double medianMs = 0;
    double p99Ms = 0;
};
Spread SpreadOf(std::vector<double> seconds);
// Of one number of every sample, e.g. SpreadOf(samples, &FrameSample::fixedStepSeconds).
Spread SpreadOf(const std::vector<FrameSample>& samples, double FrameSample::*seconds);
Spread SpreadOf(const std::vector<FrameSample>& samples, double engine::FrameTimings::*seconds);

// A battle of the game test content played headless on the castle stage of bench/content, as the battle flow plays
// it: the game scene loaded, the battle started, the unit controllers enabled, units spawned through the spawner.
// One fixed step a frame. Both content folders are copied into a temporary one, where the game scene's catalogue is
// cut down to the castle and the castle's areas are filled with `soldiers` copies of the test content's soldier,
// spread evenly on a grid in each area, aggressive in the first area and every other one after it. The same count
// gives the same battle.
class BenchmarkBattle {
public:
    explicit BenchmarkBattle(int soldiers);
    ~BenchmarkBattle();
    BenchmarkBattle(const BenchmarkBattle&) = delete;
    BenchmarkBattle& operator=(const BenchmarkBattle&) = delete;

    // Plays the battle; with the unit controllers on, the player units controller groups and sends the units.
    void Begin(bool unitControllers);
    // One spawn sequence: the points in order, `perStep` of them each fixed step, then the touch ends.
    void Touch(const std::vector<engine::Vector3>& points, int perStep);
    // Sends every spawned unit to the point as the player units controller sends a group.
    void Order(engine::Vector3 point);
    FrameSample RunFrame();
    std::vector<FrameSample> RunFrames(int count);

    Spawner& spawner();
    Battle& battle();
    CastleDurability& Gate();
    std::vector<UnitStateMachine*> Soldiers();
    engine::Engine& engine() { return *engine_; }

private:
    std::vector<engine::Component*> UnitControllers();

    std::filesystem::path folder_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::Engine> engine_;
};

// The points of a spot a held finger pours units onto: a tight spiral, all within one group's reach of its centre.
std::vector<engine::Vector3> Pour(engine::Vector3 spot, int count);
// `count` points on a grid `spacing` apart and `columns` wide: the first row centred on `front`, the others behind it
// (towards -z).
std::vector<engine::Vector3> Block(engine::Vector3 front, int count, int columns, float spacing);

}  // namespace bench
}  // namespace Project_Karvold
