#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Names of the 32 layers, one table for the whole run, and masks built from them (bit n set: layer n included).
// The engine names only layer 0, "Default", where every object starts; the game names the layers it uses at start-up.
class LayerMask {
public:
    // The mask of the named layers; a name no layer has adds nothing.
    template <class... Names>
    requires(std::convertible_to<const Names&, std::string_view>&&...) static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);

    // The lowest layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer; throws ArgumentError outside 0..31.
    static std::string LayerToName(int layer);
    // An empty name clears the layer's. Layer 0 keeps "Default": ArgumentError, as for a layer outside 0..31.
    static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
