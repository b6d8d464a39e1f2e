/// A driver for tools and baking that presses only what a player can press (left, right, brake,
/// throttle) through an agent binding, following a track's navigation line at the speeds its bends
/// allow, and drifting through the drift zones it is told of.
#pragma once

#include "race/input/AIAgentInputBinding.h"

#include <vector>

namespace Engine {
class SceneObject;
class Spline;
} // namespace Engine

namespace Tandor {
class VehicleController;
}

namespace Tandor::Tools {

class Autopilot {
public:
    /// A stretch of line to be driven sideways: from its start trigger to its end trigger.
    struct DriftZone {
        double Start = 0;    ///< 0..1 along the line.
        double End = 0;      ///< 0..1 along the line.
        float Direction = 1; ///< +1 when the bend turns right, −1 left.
    };

    AIAgentInputBinding Binding;
    float LookAheadBase = 9;         ///< Metres of line ahead the car aims at, at rest.
    float LookAheadPerSpeed = 0.45f; ///< Extra metres per m/s.
    float SteeringGain = 1.0f;       ///< Wheel lock per radian of aim error.
    float SteeringPreview = 0.5f;    ///< Seconds ahead whose bend the wheel is wound for.
    float SteeringDeadBand = 0.04f;  ///< Share of full lock the wheel may be off what is wanted.
    float CornerGrip = 9.0f;         ///< m/s² of sideways pull the autopilot trusts in a bend.
    float DriftGrip = 3.0f;          ///< m/s² it trusts in a bend taken sideways.
    /// m/s² it plans to lose braking before a bend. Lifting loses next to nothing: the car holds
    /// its speed off the throttle.
    float BrakingDeceleration = 5.0f;
    float BrakeMargin = 1.0f;      ///< m/s over the plan before it brakes.
    float ReactionTime = 1.3f;     ///< Seconds of the speed plan it looks ahead.
    float DriftLinePreview = 2.0f; ///< Seconds ahead a drift judges its line at.
    float DriftBaseLock = 0.5f;    ///< Share of full lock a drift holds on its line.
    float DriftLockGain = 4.0f;    ///< Extra lock per half road width it runs outside.
    /// Degrees of slide into the bend before the drift's lock is servoed; until then it is full.
    float DriftSettleAngle = 3;
    float DriftExitTime = 1.5f;    ///< Seconds before a zone's end the wheel starts to unwind.
    float DriftEntrySpeedKPH = 30; ///< Below this a drift is not tried: it would not start.
    float JumpSpeed = 70;          ///< m/s the car keeps up to a jump's kicker.
    /// m/s it takes a kicker at most: any faster and the car flies past the landing. At 70 and
    /// above it has no say.
    float JumpTopSpeed = 70;
    std::vector<DriftZone> DriftZones; ///< In line order.

    /// How the autopilot means to drive: as fast as it safely can, drifting the zones; as a
    /// newcomer's first careful lap; or flat out without ever braking.
    enum class Styles { Racing, Careful, Reckless };

    Autopilot(const Engine::Spline& line, const VehicleController& car);

    /// Racing can be retried in a few variants, each steadier in the drift zones; a run that
    /// touches a wall or loses a drift is tried again with the next.
    static int AttemptCount();
    /// The first attempt of each way of keeping the speed, in order: the variants that differ
    /// most, for a few runs that cover them.
    static std::vector<int> SpeedAttempts();
    /// 0 .. AttemptCount() − 1; call before the first Drive.
    void UseAttempt(int attempt);
    /// Call after the drift zones are set and before the first Drive.
    void UseStyle(Styles style);

    /// The drift zones of a track scene: each "DriftZoneStart" trigger paired with the next
    /// "DriftZoneEnd" along the line, turned the way the line bends between them.
    static std::vector<DriftZone> FindDriftZones(Engine::SceneObject& root, const Engine::Spline& line);

    /// Decides this step's buttons from where the car is; returns how far along the line it is, 0..1.
    double Drive();

private:
    /// Fastest speed (m/s) at each metre of line that the bends ahead allow without braking.
    void PlanSpeeds();
    float PlannedSpeed(float metre) const;
    /// 1/m, positive where the line bends right.
    float SignedCurvature(float metre) const;
    const DriftZone* ZoneAhead(double percent, float metres) const;

    const Engine::Spline* mLine;
    const VehicleController* mCar;
    float mLength = 1;
    std::vector<float> mSpeedPlan;
    std::vector<float> mCurvature; ///< Per metre of line, as SignedCurvature gives it.
    std::vector<bool> mRunUp;      ///< Per metre of line: on the way up to a jump's kicker.
    double mPercent = 0;
    bool mFoundStart = false; ///< The car has been found on the line once, searching all of it.
    int mDriftKick = 0;       ///< Steps of brake left in a drift's starting tap.
    bool mPlanned = false;
    const DriftZone* mKickedZone = nullptr; ///< The zone whose drift was last started.
    int mReleasedSteps = 0;                 ///< Steps the wheel has been let go in the current drift.
    float mLockShortfall = 0;               ///< Lock wanted but not given so far, summed over steps.
    bool mRepress = false;                  ///< Pressing again after a spell let go, until the lock counts.
};

} // namespace Tandor::Tools
