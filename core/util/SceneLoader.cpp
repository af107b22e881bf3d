#include "core/util/SceneLoader.h"

#include <charconv>

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/content/Scenes.h"

namespace TorvaneInt::Extensions {

void SceneLoader::OnFirstFrame(const engine::Frame& /*frame*/) {
    if (!_loadManually) {
        LoadScene();
    }
}

void SceneLoader::LoadScene() {
    engine::Scenes& scenes = engine::Scenes::Current();
    if (_sceneNameOrIndex.empty()) {
        engine::Log::Error("New scene can not be load because the new scene name is empty! Current scene: " +
                           scenes.activeScene().name);
        return;
    }
    const char* begin = _sceneNameOrIndex.data();
    const char* end = begin + _sceneNameOrIndex.size();
    int buildIndex = 0;
    const auto [parsedTo, error] = std::from_chars(begin, end, buildIndex);
    if (error == std::errc() && parsedTo == end) {
        scenes.LoadScene(buildIndex);
    } else {
        scenes.LoadScene(_sceneNameOrIndex);
    }
}

void SceneLoader::Register(engine::TypeRegistry& types) {
    types.Register<SceneLoader>("SceneLoader")
        .Field("_sceneNameOrIndex", &SceneLoader::_sceneNameOrIndex)
        .Field("_loadManually", &SceneLoader::_loadManually)
        .Method("LoadScene", &SceneLoader::LoadScene);
}

}  // namespace TorvaneInt::Extensions
