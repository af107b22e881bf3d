#pragma once

#include <cstdint>
#include <optional>

#include "core/events/Channels.h"
#include "core/events/HandlerList.h"
#include "core/values/eint.h"
#include "game/data/MarkerComponents.h"

namespace Project_Karvold {

// A unit's health. Every change is announced to the callbacks and on the health channel; a subtraction that
// leaves it at 0 also announces the death, every time.
class UnitHealth : public UnitComponent {
public:
    // (sender: this health, source: whoever caused the change, value)
    using HealthChangeDelegate = TorvaneInt::EventSystem::HandlerList<engine::Object*, engine::Object*, int>;

    TorvaneInt::SmartVariables::eint Maximum();
    TorvaneInt::SmartVariables::eint Current();
    // Grows with every change of Current, so a reader that keeps the value it last read knows when to read again.
    std::uint64_t Revision() const { return revision; }

    void Restore(engine::Object* source);
    // Adds |value| without an upper bound; OnAdd gets the signed value.
    void Add(engine::Object* source, int value);
    // Takes |value|, down to 0; OnSubtract gets the signed value.
    void Subtract(engine::Object* source, int value);
    // Never announces a death.
    void Set(engine::Object* source, int value);

    HealthChangeDelegate OnAdd;
    HealthChangeDelegate OnChange;
    HealthChangeDelegate OnSubtract;
    TorvaneInt::EventSystem::HandlerList<engine::Object*, const TorvaneInt::EventSystem::EventArgs*> OnDead;

    std::optional<TorvaneInt::SmartVariables::eint> maximum;

    static void Register(engine::TypeRegistry& types);

private:
    void SetCurrent(int value);
    void AnnounceChange(engine::Object* source);

    int _initialValue = 0;
    TorvaneInt::EventSystem::IntEvent* _onHealthChange = nullptr;
    TorvaneInt::EventSystem::EmptyEvent* _onUnitDead = nullptr;
    std::optional<TorvaneInt::SmartVariables::eint> current;
    std::uint64_t revision = 0;
};

}  // namespace Project_Karvold
