/*
 * Registers the two stage registries, binding the container member they share through their
 * template to a different content field in each.
 */
#include "game/data/StageRegistry.h"

#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

void StageUnits::Register() {
    engine::TypeRegistry::Instance()
        .Register<StageUnits>("StageUnits")
        .Field("_unitsContainer", &StageUnits::container);
}

void StageCastle::Register() {
    engine::TypeRegistry::Instance()
        .Register<StageCastle>("StageCastle")
        .Field("_castlePartsContainer", &StageCastle::container);
}

}  // namespace Project_Karvold
