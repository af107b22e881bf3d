/*
 * Maps primitives to their content names and back. The reverse lookup compares against the forward
 * one, so the spellings live in the switch alone; a new primitive needs a case there and an entry
 * in ALL_PRIMITIVES.
 */
#include "platform/engine/effects/Primitive.h"

namespace engine {

std::string_view PrimitiveName(Primitive primitive) {
    switch (primitive) {
        case Primitive::Box:
            return "Box";
        case Primitive::Sphere:
            return "Sphere";
        case Primitive::Capsule:
            return "Capsule";
        case Primitive::Cylinder:
            return "Cylinder";
        case Primitive::Cone:
            return "Cone";
        case Primitive::Plane:
            return "Plane";
    }
    // Reached only by a value that is none of the enumerators.
    return "Box";
}

std::optional<Primitive> PrimitiveNamed(std::string_view name) {
    for (Primitive primitive : ALL_PRIMITIVES)
        if (PrimitiveName(primitive) == name)
            return primitive;
    return std::nullopt;
}

}  // namespace engine
