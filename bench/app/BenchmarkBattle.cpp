/*
 * Runs a castle battle in a headless engine so that its frames can be timed. The constructor
 * builds a temporary content folder with a garrisoned stage, loads the game scene from it and runs
 * one frame; the destructor takes this down in reverse. Begin comes before Touch, because it hands
 * the spawner its unit pool. Touch spawns attackers at points that Pour or Block can lay out,
 * Order sends them walking, and RunFrame returns one sample per frame, which SpreadOf and
 * StepTimesOf then condense. Problems with files or content surface as std::runtime_error or the
 * JSON library's own exceptions.
 */
#include "bench/app/BenchmarkBattle.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/ContentTypes.h"
#include "core/events/Channels.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleController.h"
#include "game/battle/Spawner.h"
#include "game/battle/UnitPool.h"
#include "game/data/Reinforcements.h"
#include "game/data/StageRegistry.h"
#include "game/enemies/CastleDurability.h"
#include "game/units/UnitMovement.h"
#include "game/units/UnitStateMachine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/animation/AnimationControllerCache.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/content/Scenes.h"
#include "platform/engine/navigation/NavigationSystem.h"

namespace Project_Karvold::bench {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
namespace events = TorvaneInt::EventSystem;

namespace {

const fs::path kSource = KARVOLD_SOURCE_DIR;
constexpr const char* kStageFile = "Prefabs/Stages/Castle.prefab.json";
constexpr const char* kSoldierFile = "Prefabs/Enemies/Soldier.prefab.json";
constexpr const char* kSceneFile = "Scenes/Game.scene.json";
constexpr float kAreaMargin = 1.0f;  // soldiers stand this far inside their area's box

Json Read(const fs::path& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return Json::parse(in);
}

void Write(const fs::path& file, const Json& json) {
    std::ofstream out(file);
    out << json.dump(1);
    // Also catches a file that did not open, since writing to a stream without a file sets its
    // fail bit.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// Lookups that add no keys: the files are written back, and an object without components or children must stay so.
Json* ComponentOf(Json& object, const char* type) {
    if (!object.contains("components"))
        return nullptr;
    for (Json& component : object["components"])
        if (component["type"] == type)
            return &component;
    // A missing component is an answer the caller has to handle, while ChildOf throws for a
    // missing child. The pointer leads into the object itself, so edits through it reach the file
    // when that is written back.
    return nullptr;
}

Json& ChildOf(Json& object, const char* name) {
    if (object.contains("children"))
        for (Json& child : object["children"])
            if (child["name"] == name)
                return child;
    throw std::runtime_error(std::string("the bench stage has no ") + name);
}

// The soldier of the test content, guarding the area and standing at the point.
Json Soldier(const Json& soldier, int number, const std::string& area, bool aggressive, float x, float z) {
    Json made = soldier;
    made["name"] = "Soldier" + std::to_string(number);
    made["position"] = {x, 0, z};
    Json enemy = {{"type", "Enemy"}, {"fields", {{"_agressionArea", {{"ref", area}}}, {"_isAgressive", aggressive}}}};
    Json& components = made["components"];
    const auto movement =
        std::find_if(components.begin(), components.end(), [](const Json& c) { return c["type"] == "UnitMovement"; });
    // Enemy goes directly behind UnitMovement, or last when the template has no UnitMovement.
    components.insert(movement == components.end() ? components.end() : movement + 1, enemy);
    return made;
}

// Fills the areas of the stage evenly with soldiers, each area's on a grid inside its trigger box.
void Garrison(Json& stage, const Json& soldier, int soldiers) {
    // Both are references into the stage, so what is pushed to the units below lands in the JSON
    // that gets written. Soldiers the prefab already lists are dropped, which keeps the total at
    // exactly the number asked for.
    Json& areas = ChildOf(stage, "Areas").at("children");
    Json& units = ChildOf(stage, "Units")["children"];
    units = Json::array();
    const int areaCount = static_cast<int>(areas.size());
    int number = 0;
    for (int a = 0; a < areaCount; ++a) {
        Json& area = areas[static_cast<std::size_t>(a)];
        // The remainder goes one each to the first areas: 10 soldiers in 4 areas make 3, 3, 2 and
        // 2.
        const int count = soldiers / areaCount + (a < soldiers % areaCount ? 1 : 0);
        if (count == 0)
            continue;
        const Json* box = ComponentOf(area, "BoxVolume");
        const float width = box->at("fields").at("_size")[0].get<float>() - 2 * kAreaMargin;
        const float depth = box->at("fields").at("_size")[2].get<float>() - 2 * kAreaMargin;
        const float cx = area["position"][0].get<float>();
        const float cz = area["position"][2].get<float>();
        // Picks the column count that makes the grid's cells roughly square. 10 soldiers in 8 by 4
        // m give sqrt(20) = 4.47, so 5 columns, and rounding up (10 + 4) / 5 gives 2 rows, with
        // cells of 1.6 by 2 m.
        const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count * width / depth))));
        const int rows = (count + columns - 1) / columns;
        // The area's path from the stage's root, which the Enemy component stores as its
        // reference; it has to follow the names in the prefab.
        const std::string ref = stage["name"].get<std::string>() + "/Areas/" + area["name"].get<std::string>();
        for (int i = 0; i < count; ++i) {
            // The half puts a soldier in the middle of its cell: with 5 columns over 8 m, the
            // first stands 3.2 m left of the centre and the last 3.2 m right of it.
            const float x =
                cx - width / 2 + width * (static_cast<float>(i % columns) + 0.5f) / static_cast<float>(columns);
            const float z =
                cz - depth / 2 + depth * (static_cast<float>(i / columns) + 0.5f) / static_cast<float>(rows);
            // Every second area is aggressive, starting with the first. The number runs on across
            // the areas, so no two soldiers share a name.
            units.push_back(Soldier(soldier, ++number, ref, a % 2 == 0, x, z));
        }
    }
}

void SetGateDurability(Json& stage, int durability) {
    Json& gate = ChildOf(ChildOf(stage, "Parts"), "Gate");
    Json* part = ComponentOf(gate, "CastleDurability");
    if (!part)
        throw std::runtime_error("the bench stage's gate takes no hits");
    (*part)["fields"]["_durability"] = durability;
}

// The test content and the bench content side by side in a fresh folder, the stage garrisoned and made the game
// scene's only stage.
fs::path AssembleContent(int soldiers, std::optional<int> gateDurability) {
    static std::atomic<int> counter{0};
    // The process id keeps benchmarks running side by side apart, and the counter separates
    // several battles within one process.
    const fs::path folder =
        fs::temp_directory_path() / ("karvold-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left a folder of this name behind.
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(kSource / "tests/game/content", folder, fs::copy_options::recursive);
    // Copying without an overwrite option fails on a file that already exists, so the bench
    // content may add files beside the test content but not replace any.
    fs::copy(kSource / "bench/content", folder, fs::copy_options::recursive);

    Json stage = Read(folder / kStageFile);
    Garrison(stage, Read(folder / kSoldierFile), soldiers);
    if (gateDurability)
        SetGateDurability(stage, *gateDurability);
    Write(folder / kStageFile, stage);

    Json scene = Read(folder / kSceneFile);
    // Only direct children of the root objects are searched. If the catalogue moves elsewhere in
    // the scene, this stays false and the assembly stops, rather than timing a battle on other
    // stages.
    bool listed = false;
    for (Json& root : scene["objects"]) {
        if (!root.contains("children"))
            continue;
        for (Json& child : root["children"])
            if (Json* catalogue = ComponentOf(child, "StagesDataBase")) {
                (*catalogue)["fields"]["_stages"] = Json::array({{{"template", "Prefabs/Stages/Castle"}}});
                listed = true;
            }
    }
    if (!listed)
        throw std::runtime_error("the game scene has no stage catalogue");
    Write(folder / kSceneFile, scene);
    return folder;
}

// Turns a list of content errors into one exception with a line for each; an empty list passes
// through.
void Fail(const engine::ContentErrors& errors) {
    if (errors.empty())
        return;
    std::ostringstream text;
    for (const auto& e : errors)
        text << e.Text() << "\n";
    throw std::runtime_error(text.str());
}

template <class T>
T& Asset(const char* path) {
    // Looks in the current content database, so it finds assets only after the constructor has
    // loaded the folder.
    T* asset = engine::ContentDatabase::Current().FindAsset<T>(path);
    if (!asset)
        throw std::runtime_error(std::string("no asset ") + path);
    return *asset;
}

}  // namespace

// The member pointer selects which duration of each sample is summarised, so a new double field in
// FrameSample needs no new function.
Spread SpreadOf(const std::vector<FrameSample>& samples, double FrameSample::*seconds) {
    std::vector<double> values;
    for (const FrameSample& s : samples)
        values.push_back(s.*seconds);
    return SpreadOf(std::move(values));
}

// The same for the engine's own breakdown, which each sample carries in its parts.
Spread SpreadOf(const std::vector<FrameSample>& samples, double engine::FrameTimings::*seconds) {
    std::vector<double> values;
    for (const FrameSample& s : samples)
        values.push_back(s.parts.*seconds);
    return SpreadOf(std::move(values));
}

::bench::StepTimes StepTimesOf(const std::vector<FrameSample>& samples) {
    ::bench::StepTimes times;
    for (const FrameSample& s : samples)
        times.Add(s.fixedStepSeconds, s.parts.fixedStepCpuSeconds);
    return times;
}

std::vector<engine::Vector3> Pour(engine::Vector3 spot, int count) {
    constexpr float kRadius = 0.3f;           // within the 0.5 m a unit must stand from its group's first one
    constexpr float kGoldenAngle = 2.39996f;  // spreads the spiral's points evenly
    std::vector<engine::Vector3> points;
    for (int i = 0; i < count; ++i) {
        // The square root gives every point an equal share of the disc's area, where a linear
        // radius would crowd the middle. Of 100 points the first lies about 0.02 m from the spot
        // and the last just under 0.3 m.
        const float r = kRadius * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
        const float angle = kGoldenAngle * static_cast<float>(i);
        points.push_back({spot.x + r * std::cos(angle), 0, spot.z + r * std::sin(angle)});
    }
    return points;
}

// Rows are centred on the front point's x and stack towards smaller z. With 7 points, 3 columns
// and a spacing of 2, the columns stand at x - 2, x and x + 2, and the seventh point is alone in
// the third row at x - 2, z - 4; a short last row is not centred. The column count must be above
// zero.
std::vector<engine::Vector3> Block(engine::Vector3 front, int count, int columns, float spacing) {
    std::vector<engine::Vector3> points;
    const float left = front.x - spacing * static_cast<float>(columns - 1) / 2;
    for (int i = 0; i < count; ++i)
        points.push_back(
            {left + spacing * static_cast<float>(i % columns), 0, front.z - spacing * static_cast<float>(i / columns)});
    return points;
}

BenchmarkBattle::BenchmarkBattle(int soldiers, std::optional<int> gateDurability)
    : folder_(AssembleContent(soldiers, gateDurability)) {
    // The test content's game scene holds every kind of object the game has.
    karvold_app::RegisterContentTypes(engine::TypeRegistry::Instance());
    engine::AnimationControllerCache::SetAssetsFolder(folder_);
    fs::create_directories(folder_ / "prefs");
    // The preferences live inside the temporary folder, so the run writes them there and they are
    // deleted along with it.
    prefs_ = std::make_unique<engine::PreferenceStore>(folder_ / "prefs");
    engine::StoredPreferences::Use(prefs_.get());
    // At 50 frames a second a frame lasts 0.02 s, exactly one fixed step.
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineOptions{.headless = true, .fixedStepSeconds = 0.02f, .targetFrameRate = 50});
    // The content has to be in the database before the scene that is built from it can load.
    Fail(engine_->GetSubsystem<engine::ContentDatabase>().InFolder(folder_));
    Fail(engine_->GetSubsystem<engine::Scenes>().LoadScene("Game"));
    engine_->RunFrame();
}

BenchmarkBattle::~BenchmarkBattle() {
    // The engine goes first, while the preference store and the content folder it was given still
    // exist. The store is then unregistered before its own member is destroyed.
    engine_.reset();
    engine::StoredPreferences::Use(nullptr);
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing out of the destructor, which
    // would terminate the program.
    fs::remove_all(folder_, ignored);
}

void BenchmarkBattle::Begin(bool unitControllers) {
    BattleController::Play();
    spawner().Construct(engine::FindFirst<UnitPool>());
    // Without the flag the controllers keep whatever enabled state the scene gave them.
    if (unitControllers)
        for (engine::Component* controller : UnitControllers())
            controller->SetEnabled(true);
}

void BenchmarkBattle::Touch(const std::vector<engine::Vector3>& points, int perStep) {
    if (points.empty())
        return;
    // Reinforcements never run out, so that no spawn is refused and no defeat cuts the battle short.
    Asset<Reinforcements>("Entities/Reinforcements").SetCurrent(1 << 20);
    Asset<events::EmptyEvent>("Events/SpawnStarted").Invoke(nullptr);
    for (std::size_t i = 0; i < points.size(); ++i) {
        spawner().Spawn(points[i]);
        // A frame follows each full batch and the last partial one: 10 points at 4 per step run
        // frames after the 4th, 8th and 10th. perStep must be above zero. These frames go straight
        // to the engine, so they yield no sample and are not added to the crowd figures.
        if ((i + 1) % static_cast<std::size_t>(perStep) == 0 || i + 1 == points.size())
            engine_->RunFrame();
    }
    Asset<events::EmptyEvent>("Events/SpawnFinished").Invoke(nullptr);
}

void BenchmarkBattle::Order(engine::Vector3 point) {
    // Reaches only the units the spawner holds now; those spawned later need another order. The
    // destination is set first, so it is in place when the unit enters Walk.
    for (UnitStateMachine* unit : spawner().Units()) {
        unit->GetComponent<UnitMovement>()->SetDestination(point);
        unit->Set(UnitStates::Walk);
    }
}

FrameSample BenchmarkBattle::RunFrame() {
    const auto begun = std::chrono::steady_clock::now();
    engine_->RunFrame();
    // The clock is read before the crowd figures are gathered, so their cost stays out of the
    // sample.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
    const engine::FrameTimings& parts = engine_->lastFrameTimings();
    // Passes the game time the frame simulated, not the time it took: two fixed steps of 0.02 s
    // count as 0.04, and a frame without a step counts as 0.
    crowd_.Add(navWorld(), parts.fixedSteps * static_cast<double>(engine_->fixedStepSeconds()));
    return {took.count(), parts.FixedStepSeconds(), parts};
}

std::vector<FrameSample> BenchmarkBattle::RunFrames(int count) {
    std::vector<FrameSample> samples;
    // Reserving up front keeps the vector from reallocating between timed frames.
    samples.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        samples.push_back(RunFrame());
    return samples;
}

engine::NavWorld& BenchmarkBattle::navWorld() {
    return engine_->GetSubsystem<engine::NavigationSystem>().navWorld();
}

Spawner& BenchmarkBattle::spawner() {
    return Asset<Spawner>("Entities/Spawner");
}

Battle& BenchmarkBattle::battle() {
    return Asset<Battle>("Entities/Battle");
}

CastleDurability& BenchmarkBattle::Gate() {
    // Searches the stage as it stands in the running battle, whereas SetGateDurability edits the
    // same gate in the prefab's JSON before loading.
    engine::Transform* gate = battle().Stage()->transform().Find("Parts/Gate");
    if (!gate)
        throw std::runtime_error("the bench stage has no gate");
    return *gate->sceneObject().GetComponent<CastleDurability>();
}

std::vector<UnitStateMachine*> BenchmarkBattle::Soldiers() {
    return battle().Stage()->GetComponent<StageUnits>()->GetAll<UnitStateMachine>();
}

// The result follows the order of the scene's objects, not of the names, so a caller must not pick
// a controller by its index.
std::vector<engine::Component*> BenchmarkBattle::UnitControllers() {
    static const char* const kNames[] = {"PlayerUnitsController", "EnemyUnitsController", "UnitProjectilesController"};
    std::vector<engine::Component*> found;
    for (engine::SceneObject* root : engine_->world().RootObjects())
        for (auto* component : root->FindAllInChildren<engine::Component>(true))
            for (const char* name : kNames)
                if (component->TypeName() == name)
                    found.push_back(component);
    return found;
}

}  // namespace Project_Karvold::bench
