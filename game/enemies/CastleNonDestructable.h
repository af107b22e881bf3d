#pragma once

#include "game/enemies/CastleDurability.h"
#include "platform/engine/Object.h"

namespace Project_Karvold {

// A castle part that takes no damage: it keeps its full durability through any number of hits and disappears only
// with its target part, announcing its own destruction so that what is tied to it reacts as to a destroyed part.
class CastleNonDestructable : public CastleDurability {
public:
    TorvaneInt::SmartVariables::eint Durability() override;
    void Reduce() override;

    void OnActivate() override;
    void OnDeactivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    void HandleTargetDestroy(engine::Object* sender);

    engine::Ref<CastleDurability> _target;
};

}  // namespace Project_Karvold
