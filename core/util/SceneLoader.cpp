#include "core/util/SceneLoader.h"

#include <cstdint>

#include "core/values/CultureInfo.h"
#include "core/values/NumberStyles.h"
#include "core/values/NumberText.h"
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
    // As the library reads an integer: white space around it and a sign before it are allowed, so " 2" and "+2" are
    // build indexes too.
    std::int32_t buildIndex = 0;
    if (SmartVariables::TryParseInt32(_sceneNameOrIndex, SmartVariables::NumberStyles::Integer,
                                      SmartVariables::CultureInfo::CurrentCulture().NumberFormat(), buildIndex)) {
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
