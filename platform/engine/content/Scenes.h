#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/content/ContentError.h"
#include "platform/engine/content/JsonText.h"
#include "platform/engine/content/Scene.h"

namespace engine {

// Loads the scenes of the build list, "scenes.json" in the content folder: ["Scenes/Game", ...]. A load is checked
// when it is asked for and takes place at the end of the frame: the loaded scene is cleared, the new one is made
// with every field set before any OnCreate, its roots are activated in order, then every sceneLoaded callback runs.
// Its references to templates and data assets go to the engine's ContentDatabase. One per engine:
// Engine::GetSubsystem<Scenes>().
class Scenes : public Subsystem {
public:
    explicit Scenes(Engine& engine);  // for the engine and its content database
    Scenes(World& world, ContentDatabase& content);

    static Scenes& Current();

    // By build index, or by name ("Game") or path ("Scenes/Game") in the build list. A scene with any error loads
    // nothing and the current scene stays; the errors come back and go to the engine log.
    ContentErrors LoadScene(int buildIndex);
    ContentErrors LoadScene(std::string_view nameOrPath);
    // Checks a scene file (path without extension) as a load would, without loading it.
    ContentErrors CheckScene(std::string_view path);

    // The build list is read from the content folder on first use; this gives the problems with it.
    ContentErrors ReadBuildList();
    const std::vector<std::string>& buildList();
    int Count() { return static_cast<int>(buildList().size()); }
    const Scene& activeScene() const { return active_; }

    // Called after each scene load, once the new scene's roots are active.
    std::vector<std::function<void(const Scene&)>> sceneLoaded;

    void EndFrame() override;

private:
    struct PendingLoad {
        Scene scene;
        std::string file;
        Json document;
    };

    ContentErrors Request(Scene scene);
    // Reads and checks a scene file; the document when it has no error.
    std::optional<Json> ReadScene(std::string_view path, std::string& file, ContentErrors& errors);
    ContentError BuildListError(std::string message) const;
    static ContentErrors Reported(ContentErrors errors);
    void NotifyLoaded();

    World& world_;
    ContentDatabase& content_;
    std::optional<std::vector<std::string>> buildList_;
    ContentErrors buildListErrors_;
    std::optional<PendingLoad> pending_;
    Scene active_;
};

}  // namespace engine
