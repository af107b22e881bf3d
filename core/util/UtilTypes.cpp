/*
 * Gathers the utility components' own Register calls behind one function, Screenshoter's before
 * SceneLoader's.
 */
#include "core/util/UtilTypes.h"

#include "core/util/SceneLoader.h"
#include "core/util/Screenshoter.h"

namespace TorvaneInt::Extensions {

void RegisterUtilTypes() {
    Screenshoter::Register();
    SceneLoader::Register();
}

}  // namespace TorvaneInt::Extensions
