/// A driver for tools and baking that presses only what a player can press (left, right, brake,
/// throttle) through an agent binding, following a track's navigation line.
#pragma once

#include "race/input/AIAgentInputBinding.h"

namespace Engine {
class Spline;
}

namespace Tandor {
class VehicleController;
}

namespace Tandor::Tools {

class Autopilot {
public:
    AIAgentInputBinding Binding;
    float LookAheadBase = 9;            ///< Metres of line ahead the car aims at, at rest.
    float LookAheadPerSpeed = 0.45f;    ///< Extra metres per m/s.
    float SteeringGain = 2.0f;          ///< Wheel lock per radian of aim error.
    float SteeringDeadBand = 0.04f;     ///< Share of full lock the wheel may be off what is wanted.
    float BrakeAboveCornerSpeed = 1.3f; ///< Brakes only beyond this share of the bend's speed.
    float CornerSpeedScale = 1.0f;      ///< Scales the speed the autopilot takes a bend at.

    Autopilot(const Engine::Spline& line, const VehicleController& car) : mLine(&line), mCar(&car) {}

    /// Decides this step's buttons from where the car is; returns how far along the line it is, 0..1.
    double Drive();

private:
    const Engine::Spline* mLine;
    const VehicleController* mCar;
    double mPercent = 0;
};

} // namespace Tandor::Tools
