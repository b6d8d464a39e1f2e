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
    // The buttons wind the wheel slowly, so they servo the wheel toward the lock the aim asks for
    // rather than steer on the aim itself, which would weave from wall to wall.
    float desired = Engine::Mathf::Clamp(error * SteeringGain, -1.0f, 1.0f);
    float difference = desired - mCar->SteeringAngle;
    if (std::fabs(difference) <= SteeringDeadBand)
        Binding.SteeringValue = 0;
    else
        Binding.SteeringValue = Engine::Mathf::Sign(difference);

    // Bend ahead: how far the line turns over the distance braking would need.
    float brakingLook = 15 + speed * 1.2f;
    Engine::SplineSample far = mLine->Evaluate(mLine->Travel(here.Percent, brakingLook));
    float bend = std::acos(Engine::Mathf::Clamp(Vector3::Dot(here.Direction, far.Direction), -1.0f, 1.0f));
    float radius = brakingLook / std::fmax(bend, 1e-3f);
    float cornerSpeed = std::sqrt(radius * 9.81f * 1.4f) * CornerSpeedScale;
    // Any brake at speed starts a drift, so a bend a little too fast is taken by lifting; only a
    // bend far too fast is braked for.
    bool tooFast = speed > cornerSpeed + 2;
    bool farTooFast = speed > cornerSpeed * BrakeAboveCornerSpeed;
    Binding.BrakeValue = farTooFast && speed > 8 ? 1.0f : 0.0f;
    Binding.ThrottleValue = tooFast ? 0.0f : 1.0f;
    return mPercent;
}

} // namespace Tandor::Tools
