/*
 * Ties each channel class to the name the type registry knows it by, then has the listener
 * component register itself. A new channel class needs its own line here to be registered with the
 * others.
 */
#include "core/events/EventTypes.h"

#include "core/events/Channels.h"
#include "core/events/TorvaneEventListener.h"
#include "platform/engine/TypeRegistry.h"

namespace TorvaneInt::EventSystem {

void RegisterEventTypes(engine::TypeRegistry& types) {
    auto& registry = types;
    registry.Register<EmptyEvent>("EmptyEvent");
    registry.Register<BoolEvent>("BoolEvent");
    registry.Register<ByteEvent>("ByteEvent");
    registry.Register<SByteEvent>("SByteEvent");
    registry.Register<CharEvent>("CharEvent");
    registry.Register<IntEvent>("IntEvent");
    registry.Register<UIntEvent>("UIntEvent");
    registry.Register<LongEvent>("LongEvent");
    registry.Register<ULongEvent>("ULongEvent");
    registry.Register<FloatEvent>("FloatEvent");
    registry.Register<DoubleEvent>("DoubleEvent");
    registry.Register<DecimalEvent>("DecimalEvent");
    registry.Register<DateTimeEvent>("DateTimeEvent");
    registry.Register<StringEvent>("StringEvent");
    registry.Register<CustomEvent>("CustomEvent");
    // The listener's own function also binds its torvaneEvent field; the channels above register a
    // name alone.
    TorvaneEventListener::Register(types);
}

}  // namespace TorvaneInt::EventSystem
