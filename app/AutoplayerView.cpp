/*
 * Translates a loaded stage and the game scene into the plain data that the autoplayer plans with.
 * ReadStageSight lists targets and red areas in world coordinates. ReadPlayScreen finds the
 * buttons, the units that can be picked and the battle camera by fixed paths below one root
 * object, and gives their places in screen pixels. Pixels are counted from the bottom left, with y
 * upwards. A missing object on those paths throws, so renaming one in the scene means changing the
 * constants here.
 */
#include "app/AutoplayerView.h"

#include <string>

#include "game/data/UnitInfo.h"
#include "game/enemies/CastleDurability.h"
#include "game/enemies/CastleNonDestructable.h"
#include "game/enemies/Enemy.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/device/Screen.h"
#include "platform/engine/physics/BoxVolume.h"
#include "platform/engine/view/Camera.h"
#include "platform/ui/tween/PositionTweener.h"
#include "ui/screens/UIUnitBattleSelector.h"

namespace karvold_app {

namespace {

constexpr const char* SCENE_ROOT = "Game";
constexpr const char* PLAY_BUTTON = "UI/LobbyScreen/PlayButton";
constexpr const char* UNIT_BAR = "UI/BattleScreen/UnitBar";
constexpr const char* BATTLE_CAMERA = "Battle/BattleCamera";
constexpr const char* RESTRICTED_AREA_TAG = "RestrictedArea";
// Pixels kept clear of the battle screen's bars at the top and bottom and of the screen's edges.
constexpr float FIELD_MARGIN_X = 60;
constexpr float FIELD_MARGIN_BOTTOM = 150;
constexpr float FIELD_MARGIN_TOP = 120;

// The path is relative to the root object; the message puts the root's name in front, so that it
// shows the full path.
engine::Transform& Find(const engine::Transform& root, const char* path) {
    engine::Transform* found = root.Find(path);
    if (!found)
        throw engine::InvalidOperationError(std::string("the game scene has no ") + SCENE_ROOT + "/" + path);
    return *found;
}

// Where a sliding element of the UI comes to rest, in screen pixels: the UI's origin is the screen's centre.
engine::Vector2 RestingPlace(const engine::Transform& element) {
    // Before or during its slide an element is not yet where the player will tap it, so the
    // tween's end position replaces the current one.
    engine::Vector3 local = element.localPosition();
    if (const auto* slide = element.sceneObject().GetComponent<toolkit::PositionTweener>())
        local = slide->to();
    return {local.x, local.y};
}

// Read on each call, so the result holds for the screen size at that moment. At 1280x720 the
// centre is (640, 360), and an element resting at (0, -200) lies at pixel (640, 160).
engine::Vector2 ScreenCentre() {
    return {static_cast<float>(engine::Screen::Width()) / 2, static_cast<float>(engine::Screen::Height()) / 2};
}

}  // namespace

StageSight ReadStageSight(const engine::SceneObject& stage) {
    StageSight sight;
    for (const Project_Karvold::Enemy* enemy : stage.FindAllInChildren<Project_Karvold::Enemy>(true)) {
        // A soldier on a castle part is listed at the part's position. The autoplayer draws evenly
        // from the list, so repeats add weight: a breakable part of the stage with two soldiers on
        // it appears three times, twice here and once from the loop below.
        const Project_Karvold::CastleDurability* standsOn = enemy->CastleObject();
        const engine::Transform& at = standsOn ? standsOn->transform() : enemy->transform();
        sight.targets.push_back({at.position(), true});
    }
    // The cast filters out parts of the non-destructable type, which the search for
    // CastleDurability would otherwise bring along.
    for (const auto* part : stage.FindAllInChildren<Project_Karvold::CastleDurability>(true))
        if (!dynamic_cast<const Project_Karvold::CastleNonDestructable*>(part))
            sight.targets.push_back({part->transform().position(), false});
    for (const auto* box : stage.FindAllInChildren<engine::BoxVolume>(true)) {
        if (!box->sceneObject().HasTag(RESTRICTED_AREA_TAG))
            continue;
        // The volume's centre is an offset from its object. A middle x of 2 with a width of 6
        // gives an area from -1 to 5; the height is dropped, as the areas are seen from above.
        const engine::Vector3 middle = box->transform().position() + box->center();
        const engine::Vector3 half = box->size() * 0.5f;
        sight.restricted.push_back({middle.x - half.x, middle.x + half.x, middle.z - half.z, middle.z + half.z});
    }
    return sight;
}

PlayScreen ReadPlayScreen(const engine::World& scene) {
    const engine::SceneObject* root = nullptr;
    // The loop does not stop at a match, so among root objects of the same name the last one is
    // used.
    for (const engine::SceneObject* object : scene.RootObjects())
        if (object->name() == SCENE_ROOT)
            root = object;
    if (!root)
        throw engine::InvalidOperationError(std::string("the game scene has no ") + SCENE_ROOT);
    const engine::Vector2 centre = ScreenCentre();

    PlayScreen screen;
    screen.playButton = centre + RestingPlace(Find(root->transform(), PLAY_BUTTON));
    const engine::Transform& bar = Find(root->transform(), UNIT_BAR);
    const engine::Vector2 barAt = centre + RestingPlace(bar);
    for (const engine::Transform* entry : bar.children()) {
        const auto* selector = entry->sceneObject().GetComponent<Project_Karvold::UI::UIUnitBattleSelector>();
        // Children of the bar without a selector or a unit are passed over, and so are locked
        // units, since a plan must not pick those. With none left the list is empty and the plan
        // goes without a pick.
        if (!selector || !selector->Unit() || !selector->Unit()->IsUnlocked())
            continue;
        // An entry's position is local to the bar, so it is added to the place where the bar comes
        // to rest, not to where the bar is now.
        const engine::Vector3 local = entry->localPosition();
        screen.units.push_back(
            {selector->Unit()->NameKey(), barAt + engine::Vector2{local.x, local.y}, selector->Unit()->MaximumCount()});
    }

    const auto* camera = Find(root->transform(), BATTLE_CAMERA).sceneObject().GetComponent<engine::Camera>();
    if (!camera)
        throw engine::InvalidOperationError(std::string("the game scene's ") + BATTLE_CAMERA + " has no Camera");
    // The function keeps a plain pointer to the camera, so the returned PlayScreen may be used
    // only while this scene is alive. It asks the camera on each call and so follows the camera's
    // view at that time.
    screen.toScreen = [camera](engine::Vector3 world) {
        const engine::Vector3 pixel = camera->ToScreenPoint(world);
        return engine::Vector2{pixel.x, pixel.y};
    };
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // At 1280x720 the field runs from (60, 150) to (1220, 600). The autoplayer clamps touches
    // between these corners with std::clamp, which needs each minimum to be no larger than its
    // maximum: the screen has to be at least 120 pixels wide and 270 high.
    screen.fieldMin = {FIELD_MARGIN_X, FIELD_MARGIN_BOTTOM};
    screen.fieldMax = {width - FIELD_MARGIN_X, height - FIELD_MARGIN_TOP};
    return screen;
}

}  // namespace karvold_app
