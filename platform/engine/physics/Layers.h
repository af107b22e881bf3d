#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A set of the 32 layers (bit n set: layer n included), and the names of the layers, one table for the whole run.
// The engine names only layer 0, "Default", where every object starts; the game names the layers it uses at start-up.
//
// An int converts to a mask, bit for bit, so `1 << layer` and -1 (every layer) read as they always have.
class Layers {
public:
    static constexpr int kLayerCount = 32;

    constexpr Layers() = default;
    constexpr Layers(int bits) : bits_(static_cast<std::uint32_t>(bits)) {}

    static constexpr Layers Everything() { return Layers(~0); }
    // Layer 0..31 alone.
    static constexpr Layers Layer(int layer) { return FromBits(std::uint32_t{1} << layer); }

    constexpr std::uint32_t value() const { return bits_; }
    constexpr bool Includes(int layer) const { return (bits_ >> layer & 1u) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }

    friend constexpr Layers operator|(Layers a, Layers b) { return FromBits(a.bits_ | b.bits_); }
    friend constexpr Layers operator&(Layers a, Layers b) { return FromBits(a.bits_ & b.bits_); }
    friend constexpr bool operator==(Layers, Layers) = default;
    friend std::ostream& operator<<(std::ostream& out, Layers mask) { return out << "layers " << mask.bits_; }

    // The mask of the named layers; a name no layer has adds nothing.
    template <class... Names>
    requires(std::convertible_to<const Names&, std::string_view>&&...) static Layers Mask(const Names&... names) {
        return Mask({std::string_view(names)...});
    }
    static Layers Mask(std::initializer_list<std::string_view> names);
    static Layers Mask(const std::vector<std::string>& names);

    // The lowest layer of that name, or -1.
    static int Index(std::string_view name);
    // Empty for an unnamed layer; throws ArgumentError outside 0..31.
    static std::string Name(int layer);
    // An empty name clears the layer's. Layer 0 keeps "Default": ArgumentError, as for a layer outside 0..31.
    static void SetName(int layer, std::string name);

private:
    static constexpr Layers FromBits(std::uint32_t bits) {
        Layers mask;
        mask.bits_ = bits;
        return mask;
    }

    std::uint32_t bits_ = 0;
};

}  // namespace engine
