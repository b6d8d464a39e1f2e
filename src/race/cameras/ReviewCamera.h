/// An orbit camera for looking a car over: drag to turn round it, drag with the other button (or
/// two fingers) to move what it circles, and wheel or pinch to come closer.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Engine {
class Input;
}

namespace Tandor {

class ReviewCamera : public Engine::Component {
public:
    enum class InputMode { Mouse = 0, Touch = 1 };
    enum class States { Idle = 0, DragPitchYaw = 1, DragLookAt = 2, Pinch = 3 };

    Engine::Vector3 LookAt;             ///< The orbit's centre, world.
    float MouseDragPitchSpeed = 0.15f;  ///< Degrees per pixel.
    float MouseDragYawSpeed = 0.15f;    ///< Degrees per pixel.
    float MouseDragPosSpeed = 0.0015f;  ///< Share of the distance per pixel.
    float MouseWheelDollySpeed = 0.15f; ///< Metres per wheel step.
    float TouchDragPitchSpeed = 0.15f;  ///< Degrees per pixel.
    float TouchDragYawSpeed = 0.15f;    ///< Degrees per pixel.
    float TouchDragPosSpeed = 0.0015f;  ///< Share of the distance per pixel.
    float TouchDollySpeed = 0.15f;      ///< Metres per pixel the fingers spread.
    static constexpr float MinDistance = 0.1f;
    static constexpr float MaxDistance = 25;

    /// Where input comes from; the window's when not set.
    Engine::Input* Source = nullptr;

    float Dolly() const { return m_Dolly; }
    float Yaw() const { return m_Yaw; }
    float Pitch() const { return m_Pitch; }
    States State() const { return m_State; }
    InputMode Mode() const { return m_InputMode; }
    void SetInputMode(InputMode mode) { m_InputMode = mode; }

    /// Takes distance, pitch and yaw from where the camera stands and what it looks at; a
    /// hand-held device drives it by touch.
    void Awake() override;
    /// Reads the input of its mode, then places the camera on its orbit.
    void Update() override;

    static void Describe(Engine::FieldTable<ReviewCamera>& fields);

private:
    void ReadMouse(const Engine::Input& input);
    void ReadTouch(const Engine::Input& input);
    /// Moves LookAt against a movement on screen, as if dragging the scene.
    void Pan(Engine::Vector2 pixels, float speed);
    void Place();

    float m_Dolly = 5; ///< Metres from LookAt.
    float m_Yaw = 0;   ///< Degrees.
    float m_Pitch = 0; ///< Degrees; positive looks down.
    InputMode m_InputMode = InputMode::Mouse;
    States m_State = States::Idle;
    Engine::Vector3 m_MousePos; ///< Last frame's mouse position, pixels.
};

void DescribeEnum(Engine::EnumTable<ReviewCamera::InputMode>& values);
void DescribeEnum(Engine::EnumTable<ReviewCamera::States>& values);

} // namespace Tandor
