#pragma once

#include "core/events/HandlerList.h"
#include "game/data/MarkerComponents.h"

namespace Project_Karvold {

// Reports the living player units that bump into its castle part.
class CastleCollider : public CastleComponent {
public:
    CastleCollider() { TakePart(engine::phases::kContact); }
    // (the unit's UnitInfo)
    TorvaneInt::EventSystem::HandlerList<UnitComponent*> OnPlayerUnitCollision;

    void OnContact(engine::Volume& other) override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace Project_Karvold
