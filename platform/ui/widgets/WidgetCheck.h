#pragma once

#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/content/ContentError.h"

namespace toolkit {

// What content must get right about the widgets of a tree, inactive parts included, beyond what loading checks:
// every sprite name (of sprites and of the buttons' states) exists in its atlas, every atlas loads, and every
// click binding of a button names an object with a component that has the operation. `file` names the tree in
// the errors ("assets/Scenes/Game.scene.json", "template Prefabs/UI/Entry").
engine::ContentErrors CheckWidgets(const engine::SceneObject& root, const std::string& file);

}  // namespace toolkit
