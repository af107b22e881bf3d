#include "core/util/UtilTypes.h"

#include "core/util/SceneLoader.h"
#include "core/util/Screenshoter.h"

namespace TorvaneInt::Extensions {

void RegisterUtilTypes(engine::TypeRegistry& types) {
    Screenshoter::Register(types);
    SceneLoader::Register(types);
}

}  // namespace TorvaneInt::Extensions
