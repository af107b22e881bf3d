#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The shapes every mesh is made of. Each fits the unit cube centred on its origin (the plane: the unit square in
// x and z, facing up), so a part's scale is its size.
enum class Primitive { Box, Sphere, Capsule, Cylinder, Cone, Plane };

inline constexpr Primitive ALL_PRIMITIVES[] = {Primitive::Box,      Primitive::Sphere, Primitive::Capsule,
                                               Primitive::Cylinder, Primitive::Cone,   Primitive::Plane};

// "Box", "Sphere", ... as content names them.
std::string_view PrimitiveName(Primitive primitive);
// The primitive content names so (case counts), or none.
std::optional<Primitive> PrimitiveNamed(std::string_view name);

}  // namespace engine
