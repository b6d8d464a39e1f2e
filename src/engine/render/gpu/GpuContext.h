/// Tracks whether a GL context is current, so CPU-side objects can hold GPU copies safely.
#pragma once

#include <cstdint>

namespace Engine {

/// GPU copies of meshes and textures remember the generation they were made in; a copy from an
/// older generation belongs to a context that is gone and is dropped without touching GL.
class GpuContext {
public:
    static bool Alive() { return sAlive; }
    static uint32_t Generation() { return sGeneration; }
    /// True when GL names made in `generation` can still be used or deleted.
    static bool Owns(uint32_t generation) { return sAlive && generation == sGeneration; }

    static void Begin() {
        ++sGeneration;
        sAlive = true;
    }
    static void End() { sAlive = false; }
    /// Whether half-float colour targets can be drawn into (HDR scene, rendered reflections).
    static inline bool FloatTargets = false;

private:
    static inline bool sAlive = false;
    static inline uint32_t sGeneration = 0;
};

} // namespace Engine
