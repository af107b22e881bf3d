#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "bench/platform/engine/StepTimes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/navigation/CrowdMeter.h"
#include "platform/engine/storage/StoredPreferences.h"

namespace engine {
class Component;
class NavWorld;
}  // namespace engine

namespace Project_Karvold {

class Battle;
class CastleDurability;
class Spawner;
class UnitStateMachine;

namespace bench {

// What one frame cost on the wall clock: all of it, and its fixed steps (fixed update, physics, navigation); the
// parts hold the fixed steps' thread CPU time too.
struct FrameSample {
    double frameSeconds = 0;
    double fixedStepSeconds = 0;
    engine::FrameTimings parts;
};

using ::bench::Spread;
using ::bench::SpreadOf;
// Of one number of every sample, e.g. SpreadOf(samples, &FrameSample::fixedStepSeconds).
Spread SpreadOf(const std::vector<FrameSample>& samples, double FrameSample::*seconds);
Spread SpreadOf(const std::vector<FrameSample>& samples, double engine::FrameTimings::*seconds);
// The fixed steps of the frames by both clocks, to report as one step each.
::bench::StepTimes StepTimesOf(const std::vector<FrameSample>& samples);

// A battle of the game test content played headless on the castle stage of bench/content, as the battle flow plays
// it: the game scene loaded, the battle started, the unit controllers enabled, units spawned through the spawner.
// One fixed step a frame. Both content folders are copied into a temporary one, where the game scene's catalogue is
// cut down to the castle and the castle's areas are filled with `soldiers` copies of the test content's soldier,
// spread evenly on a grid in each area, aggressive in the first area and every other one after it; the gate takes
// `gateDurability` hits when one is given. The same count gives the same battle.
//
// A crowd meter reads the navigation after every frame; Restart() it where a benchmark's window begins.
class BenchmarkBattle {
public:
    explicit BenchmarkBattle(int soldiers, std::optional<int> gateDurability = std::nullopt);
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
    engine::NavWorld& navWorld();
    engine::CrowdMeter& crowd() { return crowd_; }

private:
    std::vector<engine::Component*> UnitControllers();

    std::filesystem::path folder_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::Engine> engine_;
    engine::CrowdMeter crowd_;
};

// The points of a spot a held finger pours units onto: a tight spiral, all within one group's reach of its centre.
std::vector<engine::Vector3> Pour(engine::Vector3 spot, int count);
// `count` points on a grid `spacing` apart and `columns` wide: the first row centred on `front`, the others behind it
// (towards -z).
std::vector<engine::Vector3> Block(engine::Vector3 front, int count, int columns, float spacing);

}  // namespace bench
}  // namespace Project_Karvold
