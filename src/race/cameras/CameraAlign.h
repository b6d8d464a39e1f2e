/// Turns an object towards whichever camera is drawing it: signs, sprites and billboards that
/// should face the viewer from every camera in turn.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace Tandor {

class CameraAlign : public Engine::Component {
public:
    enum class AlignModes { FaceForwards = 0, FaceBackwards = 1, PivotYForwards = 2, PivotYBackwards = 3 };

    AlignModes Mode = AlignModes::FaceForwards;
    Engine::Handle<Engine::Transform> ApplyTo; ///< The transform to turn; the own one when empty.

    void Awake() override;
    void OnDestroy() override;

    /// Turns ApplyTo for a camera at the given position.
    void AlignTo(Engine::Vector3 cameraPosition);
    /// Degrees: the yaw that faces a direction (dx, dy, dz) seen from above.
    static float YawTowards(Engine::Vector3 direction);

    static void Describe(Engine::FieldTable<CameraAlign>& fields);

private:
    Engine::Camera* m_Camera = nullptr; ///< The camera drawing now.
    int mBeginListener = -1;
    int mEndListener = -1;
};

void DescribeEnum(Engine::EnumTable<CameraAlign::AlignModes>& values);

} // namespace Tandor
