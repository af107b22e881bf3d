#pragma once

#include <optional>

#include "core/events/Channels.h"
#include "core/events/HandlerList.h"
#include "core/values/eint.h"
#include "game/data/MarkerComponents.h"

namespace Project_Karvold {

// A destructible castle part: every hit takes one point, whoever dealt it, and at 0 the part's object is
// deactivated, so whatever it carved out of the navigation mesh opens and everything tied to it reacts.
class CastleDurability : public CastleComponent {
public:
    // The current durability, a copy of the maximum until the first hit.
    virtual TorvaneInt::SmartVariables::eint Durability();
    // One hit; a destroyed part ignores it.
    virtual void Reduce();
    TorvaneInt::SmartVariables::eint MaxDurability();

    // The new durability after each hit.
    TorvaneInt::EventSystem::HandlerList<int> OnDurabilityChange;
    // (sender: the part) once the part is gone.
    TorvaneInt::EventSystem::HandlerList<engine::Object*> OnObjectDestroy;

    static void Register(engine::TypeRegistry& types);

protected:
    std::optional<TorvaneInt::SmartVariables::eint> durability;

private:
    void SetDurability(int value);

    int _durability = 10;
    TorvaneInt::EventSystem::IntEvent* _onCastleDurabilityChange = nullptr;
    std::optional<TorvaneInt::SmartVariables::eint> maxDurability;
};

}  // namespace Project_Karvold
