#include "game/data/StageRegistry.h"

#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

void StageUnits::Register(engine::TypeRegistry& types) {
    types.Register<StageUnits>("StageUnits").Field("_unitsContainer", &StageUnits::container);
}

void StageCastle::Register(engine::TypeRegistry& types) {
    types.Register<StageCastle>("StageCastle").Field("_castlePartsContainer", &StageCastle::container);
}

}  // namespace Project_Karvold
