#pragma once

#include "app/Autoplayer.h"

namespace engine {
class Camera;
class SceneObject;
class World;
}  // namespace engine

namespace karvold_app {

// What the autoplayer reads of the loaded game scene before a battle. Content that lacks what a player needs to play
// (the play button, the unit bar, the battle camera) is an engine::InvalidOperationError naming the object.

// The targets and red areas of a stage template, as the battle will place it: at the origin of the battle view.
StageSight ReadStageSight(const engine::SceneObject& stage);

// The lobby's play button, the unlocked entries of the battle screen's unit bar, and the battle camera, all where
// they stand once their screens have slid in.
PlayScreen ReadPlayScreen(const engine::World& scene);

}  // namespace karvold_app
