/*
 * Keeps one table of layer names for the process and builds masks from it. Mask looks up each name
 * through Index and joins the bits of the layers found, so a repeated name changes nothing.
 * SetName writes the same table: later lookups see the new name, while masks already built keep
 * their bits.
 */
#include "platform/engine/physics/Layers.h"

#include <array>
#include <cstdint>

#include "platform/engine/Errors.h"
#include "platform/engine/physics/Body.h"

namespace engine {

namespace {

// Every object starts on this layer, so its name is fixed; content names all the others.
constexpr int kDefaultLayer = 0;

std::array<std::string, physics::kLayerCount>& Names() {
    // Built on the first call, so code that runs during static initialisation can already use it.
    static std::array<std::string, physics::kLayerCount> names = [] {
        std::array<std::string, physics::kLayerCount> n;
        n[kDefaultLayer] = "Default";
        return n;
    }();
    return names;
}

void CheckLayer(int layer) {
    if (layer < 0 || layer >= physics::kLayerCount)
        throw ArgumentError("A layer is a number from 0 to 31.", "layer");
}

template <class Range>
Layers MaskOf(const Range& names) {
    Layers mask;
    for (const auto& name : names)
        if (const int layer = Layers::Index(name); layer >= 0)
            mask = mask | Layers::Layer(layer);
    return mask;
}

}  // namespace

Layers Layers::Mask(std::initializer_list<std::string_view> names) {
    return MaskOf(names);
}

Layers Layers::Mask(const std::vector<std::string>& names) {
    return MaskOf(names);
}

int Layers::Index(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty())
        return -1;
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return -1;
}

std::string Layers::Name(int layer) {
    CheckLayer(layer);
    return Names()[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    CheckLayer(layer);
    if (layer == kDefaultLayer)
        throw ArgumentError("Layer 0 is the engine's \"Default\" and keeps its name.", "layer");
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

}  // namespace engine
