/*
 * Builds materials and picks their place in the drawing order.
 */
#include "engine/render/Material.h"

namespace Engine {

Material::Material(Modes mode, Engine::Color color, std::string name) : Name(std::move(name)), Mode(mode) {
    SetColor(color);
}

std::shared_ptr<Material> Material::Create(Modes mode, Engine::Color color, std::string name) {
    return std::make_shared<Material>(mode, color, std::move(name));
}

int Material::EffectiveRenderQueue() const {
    // An explicit queue, even 0, wins over the mode's own, so an opaque mode can draw late.
    if (RenderQueue >= 0) return RenderQueue;
    return IsBlended() ? 3000 : 2000;
}

} // namespace Engine
