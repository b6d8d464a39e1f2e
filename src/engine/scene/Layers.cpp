/*
 * Keeps one table of layer names, built on first use, in which an empty string marks an unnamed
 * layer, and searches it to turn names into indices and masks.
 */
#include "engine/scene/Layers.h"

#include "engine/core/Log.h"

namespace Engine {

std::array<std::string, Layers::Count>& Layers::Names() {
    static std::array<std::string, Count> names = [] {
        std::array<std::string, Count> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

// Unnamed layers hold empty strings, so an empty query is turned away before it can match one. If
// two layers share a name, the lower index wins.
int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    return layer >= 0 && layer < Count ? std::string_view(Names()[layer]) : std::string_view();
}

void Layers::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) {
        Log::Error("layer " + std::to_string(layer) + " does not exist; layers are 0 to 31");
        return;
    }
    Names()[layer] = std::move(name);
}

void Layers::Reset() {
    auto& names = Names();
    for (auto& n : names)
        n.clear();
    names[0] = "Default";
}

// An unknown name gives -1, which Of turns into no bits: layers 0 and 3 plus an unknown name give
// 1 | 8 | 0 = 9.
LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names)
        mask = mask | Of(Layers::NameToLayer(name));
    return mask;
}

} // namespace Engine
