/*
 * Turns an object towards a camera as that camera begins to draw, so one object can face several
 * cameras in turn. Awake registers the begin and end callbacks, the begin one passes the camera's
 * position to AlignTo, and OnDestroy removes both.
 */
#include "race/cameras/CameraAlign.h"

#include "engine/render/components/Camera.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Tandor {

using Engine::Vector3;

void CameraAlign::Awake() {
    mBeginListener = Engine::Camera::AddBeginCameraRendering([this](Engine::Camera& camera) {
        m_Camera = &camera;
        // The callbacks stay registered while the component is disabled, so that has to be checked
        // here.
        if (IsActiveAndEnabled()) AlignTo(camera.GetTransform().Position());
    });
    mEndListener = Engine::Camera::AddEndCameraRendering([this](Engine::Camera& camera) {
        if (m_Camera == &camera) m_Camera = nullptr;
    });
}

void CameraAlign::OnDestroy() {
    // The callbacks capture this object and must not outlive it; a negative id means none is
    // registered.
    if (mBeginListener >= 0) Engine::Camera::RemoveRenderCallback(mBeginListener);
    if (mEndListener >= 0) Engine::Camera::RemoveRenderCallback(mEndListener);
    mBeginListener = mEndListener = -1;
}

float CameraAlign::YawTowards(Vector3 direction) {
    constexpr float kDegrees = 57.29578f;
    // atan2 turns from +x towards +z, but yaw from +z towards +x: (1, 0, 0) gives 90 and (0, 0, 1)
    // gives 0.
    return 90.0f - std::atan2(direction.z, direction.x) * kDegrees;
}

void CameraAlign::AlignTo(Vector3 cameraPosition) {
    Engine::Transform& target = ApplyTo ? *ApplyTo : GetTransform();
    const Vector3 toCamera = cameraPosition - target.Position();
    switch (Mode) {
    case AlignModes::FaceForwards:
    case AlignModes::FaceBackwards: {
        const Vector3 look = toCamera.Normalized() * (Mode == AlignModes::FaceForwards ? 1.0f : -1.0f);
        // A camera exactly at the target gives no direction, so the old rotation stays.
        if (look.SqrMagnitude() > 0) target.SetRotation(Engine::Quaternion::LookRotation(look));
        break;
    }
    case AlignModes::PivotYForwards:
    case AlignModes::PivotYBackwards:
        target.SetEulerAngles(
            {0, YawTowards(toCamera) + (Mode == AlignModes::PivotYBackwards ? 180.0f : 0.0f), 0});
        break;
    }
}

void CameraAlign::Describe(Engine::FieldTable<CameraAlign>& fields) {
    fields.Add("Mode", &CameraAlign::Mode);
    fields.Add("ApplyTo", &CameraAlign::ApplyTo);
}

void DescribeEnum(Engine::EnumTable<CameraAlign::AlignModes>& values) {
    values.Add("FaceForwards", CameraAlign::AlignModes::FaceForwards);
    values.Add("FaceBackwards", CameraAlign::AlignModes::FaceBackwards);
    values.Add("PivotYForwards", CameraAlign::AlignModes::PivotYForwards);
    values.Add("PivotYBackwards", CameraAlign::AlignModes::PivotYBackwards);
}

} // namespace Tandor
