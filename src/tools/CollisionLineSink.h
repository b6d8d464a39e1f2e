/// Shows the collision tools' debug drawing as the renderer's debug lines.
#pragma once

#include "physics/tools/DebugDraw.h"

namespace Tandor::Tools {

class CollisionLineSink final : public IDebugDrawSink {
public:
    void Line(Engine::Vector3 from, Engine::Vector3 to, Engine::Color color) override;
    void WireCube(const Engine::Matrix4x4& matrix, Engine::Vector3 center, Engine::Vector3 size,
                  Engine::Color color) override;
    void WireSphere(Engine::Vector3 center, float radius, Engine::Color color) override;
};

} // namespace Tandor::Tools
