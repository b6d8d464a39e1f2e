/// The 32 object layers by name, and masks over them, so that content can name a layer and
/// cameras and queries can pick objects by layer.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class Layers {
public:
    static constexpr int Count = 32;

    /// The layer with this name, or -1 when none has it.
    static int NameToLayer(std::string_view name);
    /// The layer's name; empty for an unnamed layer or a number outside 0 to 31.
    static std::string_view LayerToName(int layer);
    /// Names a layer; a number outside 0 to 31 is logged and ignored. Layer 0 is "Default"
    /// unless renamed.
    static void SetLayerName(int layer, std::string name);
    /// Layer 0 named "Default", the others unnamed.
    static void Reset();

private:
    static std::array<std::string, Count>& Names();
};

/// A set of layers as 32 bits.
struct LayerMask {
    uint32_t Bits = 0;

    static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Of(int layer) {
        return {layer >= 0 && layer < Layers::Count ? 1u << layer : 0u};
    }
    /// The layers of these names; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    constexpr bool Contains(int layer) const { return (Of(layer).Bits & Bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {Bits | other.Bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

} // namespace Engine
