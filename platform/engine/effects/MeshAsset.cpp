/*
 * Reads a mesh description from JSON text into a MeshAsset. Parse checks the root object and the
 * number of parts, ReadPart builds one part at a time, and Numbers and ReadVector do the
 * fixed-length lists under it. The path of the current field is passed down at each level, so that
 * an error names the exact place, such as one number of one part's colour. Reading stops at the
 * first error, so no half-read mesh is returned.
 */
#include "platform/engine/effects/MeshAsset.h"

#include <cstdint>

#include "platform/engine/JsonFieldReader.h"

namespace engine {

namespace {

using Json = JsonFieldReader::Json;

std::vector<float> Numbers(const JsonFieldReader& reader, const Json& value, const std::string& path, std::size_t count,
                           double limit) {
    if (!value.is_array() || value.size() != count)
        reader.Fail(path, "expected " + std::to_string(count) + " numbers");
    std::vector<float> numbers;
    for (std::size_t i = 0; i < count; ++i)
        numbers.push_back(static_cast<float>(reader.Number(value[i], JsonFieldReader::Item(path, i), limit)));
    return numbers;
}

// A missing key gives the fallback, but a key that is present must hold exactly three numbers.
Vector3 ReadVector(const JsonFieldReader& reader, const Json& part, const std::string& path, std::string_view key,
                   Vector3 fallback, double limit) {
    const Json* value = JsonFieldReader::Find(part, key);
    if (value == nullptr)
        return fallback;
    const std::vector<float> n = Numbers(reader, *value, JsonFieldReader::Join(path, key), 3, limit);
    return {n[0], n[1], n[2]};
}

MeshPart ReadPart(const JsonFieldReader& reader, const Json& value, const std::string& path) {
    reader.ExpectObject(value, path, {"primitive", "position", "rotation", "scale", "color", "takesRendererColor"});
    MeshPart part;
    const std::string primitivePath = JsonFieldReader::Join(path, "primitive");
    const std::string name = reader.String(reader.Required(value, path, "primitive"), primitivePath);
    const std::optional<Primitive> primitive = PrimitiveNamed(name);
    // Fail must not return: the optional is dereferenced right after this check.
    if (!primitive)
        reader.Fail(primitivePath, "\"" + name + "\" is not a primitive (Box, Sphere, Capsule, Cylinder, Cone, Plane)");
    part.primitive = *primitive;
    part.position = ReadVector(reader, value, path, "position", {}, MeshAsset::MAX_EXTENT);
    // Angles have their own limit, 36000 degrees or a hundred full turns, since MAX_EXTENT is
    // meant for lengths.
    part.rotation = ReadVector(reader, value, path, "rotation", {}, 36000);
    // The fallback is one, not zero, which would shrink a part without a scale to nothing.
    part.scale = ReadVector(reader, value, path, "scale", Vector3::One(), MeshAsset::MAX_EXTENT);
    if (const Json* color = JsonFieldReader::Find(value, "color")) {
        const std::string colorPath = JsonFieldReader::Join(path, "color");
        if (!color->is_array() || (color->size() != 3 && color->size() != 4))
            reader.Fail(colorPath, "expected 3 or 4 numbers from 0 to 1");
        // The length was checked above, so passing the list's own size here leaves only the
        // numbers themselves to check.
        std::vector<float> c = Numbers(reader, *color, colorPath, color->size(), 1);
        // The limit bounds a number either way, as it does for positions, so -0.5 is within a
        // limit of 1 and has to be refused here.
        for (std::size_t i = 0; i < c.size(); ++i)
            if (c[i] < 0)
                reader.Fail(JsonFieldReader::Item(colorPath, i), "must not be negative");
        // Three numbers give an opaque colour: [1, 0.5, 0] gets an alpha of 1.
        part.color = {c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f};
    }
    if (const Json* takes = JsonFieldReader::Find(value, "takesRendererColor")) {
        if (!takes->is_boolean())
            reader.Fail(JsonFieldReader::Join(path, "takesRendererColor"), "expected true or false");
        part.takesRendererColor = takes->get<bool>();
    }
    return part;
}

}  // namespace

MeshAsset MeshAsset::Parse(std::string_view text, const std::string& source) {
    const JsonFieldReader reader(source);
    const Json root = reader.Parse(text);
    reader.ExpectObject(root, "", {"parts", "triangleBudget"});
    const Json& parts = reader.Required(root, "", "parts");
    if (!parts.is_array() || parts.empty())
        reader.Fail("parts", "expected a list of at least one part");
    // Checked before the loop, so an overlong list is refused without reading its parts.
    if (parts.size() > MAX_PARTS)
        reader.Fail("parts", "more than " + std::to_string(MAX_PARTS) + " parts");
    MeshAsset mesh;
    for (std::size_t i = 0; i < parts.size(); ++i)
        mesh.parts.push_back(ReadPart(reader, parts[i], JsonFieldReader::Item("parts", i)));
    if (const Json* budget = JsonFieldReader::Find(root, "triangleBudget")) {
        // The range is checked in 64 bits before narrowing to int: 3000000000 is refused as it
        // stands, where an int could not hold it.
        if (!budget->is_number_integer() || budget->get<std::int64_t>() < 1 ||
            budget->get<std::int64_t>() > MAX_TRIANGLE_BUDGET)
            reader.Fail("triangleBudget", "expected a whole number from 1 to " + std::to_string(MAX_TRIANGLE_BUDGET));
        mesh.triangleBudget = budget->get<int>();
    }
    return mesh;
}

}  // namespace engine
