#include "tools/Autopilot.h"

#include "engine/core/Mathf.h"
#include "engine/core/Spline.h"
#include "engine/scene/Transform.h"
#include "race/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace Tandor::Tools {

using Engine::Vector3;

double Autopilot::Drive() {
    const Engine::Transform& transform = mCar->GetTransform();
    Vector3 position = transform.Position();
    // Search near the last place only, so a line that passes close to itself is never confused.
    double from = std::max(0.0, mPercent - 0.02), to = std::min(1.0, mPercent + 0.05);
    Engine::SplineSample here = mLine->Project(position, from, to);
    mPercent = std::max(mPercent, here.Percent);
    float speed = std::fabs(mCar->Speed);

    float lookAhead = LookAheadBase + LookAheadPerSpeed * speed;
    Engine::SplineSample aim = mLine->Evaluate(mLine->Travel(here.Percent, lookAhead));
    Vector3 toAim = aim.Position - position;
    float x = Vector3::Dot(toAim, transform.Right());
    float z = Vector3::Dot(toAim, transform.Forward());
    float error = std::atan2(x, std::fmax(z, 0.1f));
    // Steer on the error and how fast it is already turning toward it, so the ramped wheel does
    // not overshoot.
    float wanted = error - mCar->SteeringAngle * 0.25f;
    Binding.SteeringValue = std::fabs(wanted) > SteeringDeadBand ? Engine::Mathf::Sign(wanted) : 0.0f;

    // Bend ahead: how far the line turns over the distance braking would need.
    float brakingLook = 15 + speed * 1.2f;
    Engine::SplineSample far = mLine->Evaluate(mLine->Travel(here.Percent, brakingLook));
    float bend = std::acos(Engine::Mathf::Clamp(Vector3::Dot(here.Direction, far.Direction), -1.0f, 1.0f));
    float radius = brakingLook / std::fmax(bend, 1e-3f);
    float cornerSpeed = std::sqrt(radius * 9.81f * 1.6f) * CornerSpeedScale;
    bool tooFast = speed > cornerSpeed + 2;
    Binding.BrakeValue = tooFast && speed > 8 ? 1.0f : 0.0f;
    Binding.ThrottleValue = Binding.BrakeValue > 0 ? 0.0f : 1.0f;
    return mPercent;
}

} // namespace Tandor::Tools
