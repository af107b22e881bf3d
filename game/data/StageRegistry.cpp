/*
 * Registers the container that both registries inherit under a separate content name for each, and
 * marks it required; the listing itself is done by the shared template.
 */
#include "game/data/StageRegistry.h"

#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

void StageUnits::Register(engine::TypeRegistry& types) {
    types.Register<StageUnits>("StageUnits").Field("_unitsContainer", &StageUnits::container).Required();
}

void StageCastle::Register(engine::TypeRegistry& types) {
    types.Register<StageCastle>("StageCastle").Field("_castlePartsContainer", &StageCastle::container).Required();
}

}  // namespace Project_Karvold
