/// Debug lines, boxes and spheres for the collision tools. Drawing goes to a sink that a viewer
/// installs; with none installed every call is a cheap no-op, so the collision code can draw
/// unconditionally.
#pragma once

#include "engine/core/Math.h"

namespace Tandor {

class IDebugDrawSink {
public:
    virtual ~IDebugDrawSink() = default;
    virtual void Line(Engine::Vector3 from, Engine::Vector3 to, Engine::Color color) = 0;
    /// A box outline of the given centre and full size, placed by `matrix`.
    virtual void WireCube(const Engine::Matrix4x4& matrix, Engine::Vector3 center, Engine::Vector3 size,
                          Engine::Color color) = 0;
    virtual void WireSphere(Engine::Vector3 center, float radius, Engine::Color color) = 0;
};

class DebugDraw {
public:
    /// Borrowed; the installer keeps it alive until it installs nullptr.
    static void SetSink(IDebugDrawSink* sink) { sSink = sink; }
    static IDebugDrawSink* Sink() { return sSink; }
    static bool Enabled() { return sSink != nullptr; }

    static void Line(Engine::Vector3 from, Engine::Vector3 to, Engine::Color color) {
        if (sSink) sSink->Line(from, to, color);
    }
    static void WireCube(const Engine::Matrix4x4& matrix, Engine::Vector3 center, Engine::Vector3 size,
                         Engine::Color color) {
        if (sSink) sSink->WireCube(matrix, center, size, color);
    }
    static void WireBounds(const Engine::Matrix4x4& matrix, const Engine::Bounds& bounds,
                           Engine::Color color) {
        WireCube(matrix, bounds.center, bounds.Size(), color);
    }
    static void WireSphere(Engine::Vector3 center, float radius, Engine::Color color) {
        if (sSink) sSink->WireSphere(center, radius, color);
    }

private:
    static inline IDebugDrawSink* sSink = nullptr;
};

} // namespace Tandor
