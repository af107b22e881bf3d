#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace TorvaneInt::Extensions {

// Switches to another scene, replacing the loaded one: on its first frame, unless it loads manually, and on
// LoadScene. The scene is named by its build index, any text that reads as an integer (white space around it and a
// sign allowed), or else by its name.
class SceneLoader : public engine::Component {
public:
    void OnFirstFrame(const engine::Frame& frame) override;

    const std::string& SceneNameOrIndex() const { return _sceneNameOrIndex; }
    void SetSceneNameOrIndex(std::string value) { _sceneNameOrIndex = std::move(value); }

    // An empty name is an error in the engine log and loads nothing; a scene that does not load is the scene
    // manager's error, in the log as well.
    void LoadScene();

    // Set by content.
    std::string _sceneNameOrIndex;
    bool _loadManually = false;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace TorvaneInt::Extensions
