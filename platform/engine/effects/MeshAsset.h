#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/effects/Primitive.h"

namespace engine {

// One primitive of a mesh, placed in the mesh's own space: scaled, then rotated, then moved.
struct MeshPart {
    Primitive primitive = Primitive::Box;
    Vector3 position;
    Vector3 rotation;  // Euler angles in degrees, as transforms take them
    Vector3 scale = Vector3::One();
    Color color;                      // opaque white unless given
    bool takesRendererColor = false;  // drawn in the mesh look's colour (the team colour) instead of its own
};

// A mesh built from primitives, read from "<asset path>.mesh.json":
//   {"parts": [{"primitive": "Capsule", "position": [0, 0.9, 0], "rotation": [0, 0, 0], "scale": [0.7, 1.8, 0.7],
//               "color": [1, 1, 1, 1], "takesRendererColor": true}, ...], "triangleBudget": 200}
// Only "parts" and each part's "primitive" are required. Unknown fields are errors, so a misspelt one cannot silently
// fall back.
struct MeshAsset {
    static constexpr std::size_t MAX_PARTS = 256;
    static constexpr std::size_t MAX_FILE_SIZE = 1024 * 1024;
    // Positions and scales beyond this many units either way are refused as mistakes.
    static constexpr double MAX_EXTENT = 1000;
    static constexpr int MAX_TRIANGLE_BUDGET = 1'000'000;

    std::vector<MeshPart> parts;
    // The most triangles the whole mesh may take at its finest: a renderer draws its round parts with as few sides
    // as it takes to keep within it. 0: no limit.
    int triangleBudget = 0;

    // Throws FormatError "<source>: parts[2].primitive: ..." naming the field that is wrong.
    static MeshAsset Parse(std::string_view text, const std::string& source);
};

}  // namespace engine
