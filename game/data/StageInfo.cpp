/*
 * Looks up the stage's display name through the services of its object's world, so Name must be
 * called on an object that is in one.
 */
#include "game/data/StageInfo.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/ui/Localization.h"

namespace Project_Karvold {

std::string StageInfo::Name() const {
    return toolkit::TextsIn(sceneObject().world()->services()).Get(_nameKey);
}

void StageInfo::Register(engine::TypeRegistry& types) {
    types.Register<StageInfo>("StageInfo").Field("_nameKey", &StageInfo::_nameKey);
}

}  // namespace Project_Karvold
