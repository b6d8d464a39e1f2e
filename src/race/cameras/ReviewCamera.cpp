/*
 * Orbits a camera around the point LookAt, steered by mouse or touch. The view is held as yaw,
 * pitch and distance: Awake derives them from where the object stands, Update lets ReadMouse or
 * ReadTouch change them, and Place limits them and writes the transform. A state machine fixes
 * what a drag means until the button or the number of fingers changes. Since Place rewrites the
 * transform on each Update, a move from outside does not last; LookAt is the thing to change.
 */
#include "race/cameras/ReviewCamera.h"

#include "engine/core/Mathf.h"
#include "engine/platform/Input.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float kDegrees = 57.29578f;

// A touch that has just begun or is ending is left out, so it neither starts a gesture nor adds
// movement.
bool Counts(const Engine::Touch& touch) {
    return touch.Phase == Engine::TouchPhase::Moved || touch.Phase == Engine::TouchPhase::Stationary;
}

} // namespace

void ReviewCamera::Awake() {
    // The game runs on desktops, where the mouse drives; hand-held builds would switch to touch.
    m_InputMode = InputMode::Mouse;
    const Vector3 toCentre = LookAt - GetTransform().Position();
    m_Dolly = toCentre.Magnitude();
    const Vector3 d = toCentre.Normalized();
    // An object standing exactly on LookAt has no viewing direction and keeps its initial yaw and
    // pitch.
    if (d.SqrMagnitude() > 0) {
        m_Yaw = std::atan2(d.x, d.z) * kDegrees;
        // Positive pitch looks down: from straight above, d.y is -1 and the pitch 90. The clamp
        // keeps a rounding error beyond 1 from turning asin into NaN.
        m_Pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kDegrees;
    }
    const Engine::Input& input = Source ? *Source : Engine::Input::Main();
    // Starting from the present pointer position keeps the first Update from seeing a jump.
    m_MousePos = {input.MousePosition().x, input.MousePosition().y, 0};
}

void ReviewCamera::Update() {
    const Engine::Input& input = Source ? *Source : Engine::Input::Main();
    if (m_InputMode == InputMode::Mouse)
        ReadMouse(input);
    else
        ReadTouch(input);
    Place();
}

void ReviewCamera::ReadMouse(const Engine::Input& input) {
    const Vector3 now{input.MousePosition().x, input.MousePosition().y, 0};
    const Vector2 moved{now.x - m_MousePos.x, now.y - m_MousePos.y};
    // Stored in every state, so movement made without a button is not added when a drag begins.
    m_MousePos = now;
    switch (m_State) {
    case States::Idle:
        // The press only changes the state; the view starts to turn on the next Update. With both
        // buttons down, the left one wins.
        if (input.GetMouseButton(0))
            m_State = States::DragPitchYaw;
        else if (input.GetMouseButton(1))
            m_State = States::DragLookAt;
        break;
    case States::DragPitchYaw:
        if (input.GetMouseButton(0)) {
            m_Yaw += moved.x * MouseDragYawSpeed;
            m_Pitch -= moved.y * MouseDragPitchSpeed;
        } else {
            m_State = States::Idle;
        }
        break;
    case States::DragLookAt:
        if (input.GetMouseButton(1))
            Pan(moved, MouseDragPosSpeed);
        else
            m_State = States::Idle;
        break;
    case States::Pinch:
        m_State = States::Idle;
        break;
    }
    // The wheel works during drags too. The distance may leave its range here, because Place
    // clamps it before use.
    m_Dolly -= input.MouseScrollDelta().y * MouseWheelDollySpeed;
}

void ReviewCamera::ReadTouch(const Engine::Input& input) {
    std::vector<const Engine::Touch*> touches;
    for (const Engine::Touch& touch : input.Touches())
        if (Counts(touch)) touches.push_back(&touch);
    switch (m_State) {
    case States::Idle:
        // Three fingers enter Pinch as well, but fall back to Idle on the next Update, since Pinch
        // goes on only with exactly two.
        if (touches.size() >= 2)
            m_State = States::Pinch;
        else if (touches.size() == 1)
            m_State = States::DragPitchYaw;
        break;
    case States::DragPitchYaw:
        if (touches.size() == 1) {
            m_Yaw += touches[0]->DeltaPosition.x * TouchDragYawSpeed;
            m_Pitch -= touches[0]->DeltaPosition.y * TouchDragPitchSpeed;
        } else {
            m_State = States::Idle;
        }
        break;
    case States::Pinch:
        if (touches.size() == 2) {
            const Engine::Touch& a = *touches[0];
            const Engine::Touch& b = *touches[1];
            // Opposite movements cancel out: (10, 0) and (-10, 0) pan by nothing and only change
            // the distance.
            const Vector2 midMoved = (a.DeltaPosition + b.DeltaPosition) * 0.5f;
            Pan(midMoved, TouchDragPosSpeed);
            const float apart = (a.Position - b.Position).Magnitude();
            // Taking back each finger's last movement gives the earlier gap. From 180 to 200
            // pixels, the distance shrinks by 20 * TouchDollySpeed.
            const float before =
                ((a.Position - a.DeltaPosition) - (b.Position - b.DeltaPosition)).Magnitude();
            m_Dolly -= (apart - before) * TouchDollySpeed;
        } else {
            m_State = States::Idle;
        }
        break;
    case States::DragLookAt:
        m_State = States::Idle;
        break;
    }
}

void ReviewCamera::Pan(Vector2 pixels, float speed) {
    const Engine::Transform& t = GetTransform();
    // Scaling by the distance makes a far view pan further per pixel. With a positive speed, the
    // minus moves LookAt left when the pointer moves right, so the scene follows the pointer.
    LookAt = LookAt - (t.Right() * pixels.x + t.Up() * pixels.y) * (speed * m_Dolly);
}

void ReviewCamera::Place() {
    // std::clamp requires MinDistance to be no greater than MaxDistance.
    m_Dolly = std::clamp(m_Dolly, MinDistance, MaxDistance);
    m_Pitch = std::clamp(m_Pitch, -90.0f, 90.0f);
    // fmod keeps the sign, so -370 becomes -10, which is the same heading.
    m_Yaw = std::fmod(m_Yaw, 360.0f);
    const Engine::Quaternion rotation = Engine::Quaternion::Euler({m_Pitch, m_Yaw, 0});
    Engine::Transform& t = GetTransform();
    // Steps back from LookAt against the view: yaw 0, pitch 0 and distance 10 put the camera at
    // LookAt - (0, 0, 10).
    t.SetPosition(LookAt - rotation * Vector3::Forward() * m_Dolly);
    t.SetLocalEulerAngles({m_Pitch, m_Yaw, 0});
}

void ReviewCamera::Describe(Engine::FieldTable<ReviewCamera>& fields) {
    fields.Add("LookAt", &ReviewCamera::LookAt);
    fields.Add("MouseDragPitchSpeed", &ReviewCamera::MouseDragPitchSpeed);
    fields.Add("MouseDragYawSpeed", &ReviewCamera::MouseDragYawSpeed);
    fields.Add("MouseDragPosSpeed", &ReviewCamera::MouseDragPosSpeed);
    fields.Add("MouseWheelDollySpeed", &ReviewCamera::MouseWheelDollySpeed);
    fields.Add("TouchDragPitchSpeed", &ReviewCamera::TouchDragPitchSpeed);
    fields.Add("TouchDragYawSpeed", &ReviewCamera::TouchDragYawSpeed);
    fields.Add("TouchDragPosSpeed", &ReviewCamera::TouchDragPosSpeed);
    fields.Add("TouchDollySpeed", &ReviewCamera::TouchDollySpeed);
}

void DescribeEnum(Engine::EnumTable<ReviewCamera::InputMode>& values) {
    values.Add("Mouse", ReviewCamera::InputMode::Mouse);
    values.Add("Touch", ReviewCamera::InputMode::Touch);
}

void DescribeEnum(Engine::EnumTable<ReviewCamera::States>& values) {
    values.Add("Idle", ReviewCamera::States::Idle);
    values.Add("DragPitchYaw", ReviewCamera::States::DragPitchYaw);
    values.Add("DragLookAt", ReviewCamera::States::DragLookAt);
    values.Add("Pinch", ReviewCamera::States::Pinch);
}

} // namespace Tandor
