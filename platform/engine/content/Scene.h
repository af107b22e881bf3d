#pragma once

#include <functional>
#include <string>

namespace engine {

// A scene of the build list.
struct Scene {
    std::string name;     // the last part of its path: "Game"
    std::string path;     // its asset path: "Scenes/Game", the file "Scenes/Game.scene.json"
    int buildIndex = -1;  // its place in the build list; -1 while no scene is loaded
    bool IsValid() const { return buildIndex >= 0; }
};

// Appends a callback to the current engine's Scenes::sceneLoaded, for code that must not see the content
// reader's types. It runs after every later scene load, once the new scene's roots are active, and is never removed:
// a callback that may outlive what it calls asks for it by reference.
void OnSceneLoaded(std::function<void(const Scene&)> callback);

}  // namespace engine
