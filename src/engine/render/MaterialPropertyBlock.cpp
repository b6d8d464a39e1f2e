/*
 * Stores a copy of the probe, so the caller's span may go away afterwards.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

void MaterialPropertyBlock::CopySHCoefficientArraysFrom(std::span<const SphericalHarmonicsL2> probes) {
    if (probes.empty())
        AmbientProbe.reset();
    else
        AmbientProbe = probes.front();
}

} // namespace Engine
