/// The car model: holds the body, wheels, power train and boosts with all the driving tuning, and
/// steps them in two phases around each physics step. Everything else in a race reads the car
/// through its state.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "physics/simulation/CollisionInfo.h"
#include "race/vehicle/Axle.h"
#include "race/vehicle/BoostTracker.h"
#include "race/vehicle/PowerTrain.h"
#include "race/vehicle/SplineProjector.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class RigidBody;
class Transform;
} // namespace Engine

namespace Tandor {

class SplineComponent;
class WheelController;

class VehicleController : public Engine::Component {
public:
    enum class SimulationModes { Physics = 0, Ghost = 1 };
    friend void DescribeEnum(Engine::EnumTable<SimulationModes>& values) {
        values.Add("Physics", SimulationModes::Physics);
        values.Add("Ghost", SimulationModes::Ghost);
    }
    using Telemetry = std::map<std::string, float, std::less<>>;

    // References.
    Engine::RigidBody* Rigidbody = nullptr;
    SimulationModes SimulationMode = SimulationModes::Physics;
    std::vector<Axle> Axles;
    Engine::Transform* CenterOfMass = nullptr;
    PowerTrain Power;
    Engine::Vector3 ChassisSize{1.8f, 1.2f, 4.4f}; ///< Metres: the box the inertia is taken from.
    /// The car's projector onto the navigation line, on a child object of its own; made at race
    /// load when the car has none. It projects once per step, at the start of the pre-step, from
    /// where the last refresh put it: the car's position pulled onto the centre line. Without a
    /// line the track offsets stay at zero.
    Engine::Handle<SplineProjector> Spline;

    // Forces.
    float CarDragCoefficient = 0.1f;
    float AirborneDragCoefficient = 0.05f;
    float BrakeTorque = 15;          ///< m/s² per unit brake.
    float TimeToEngageBrake = 0.05f; ///< Seconds.
    float Downforce = 25000;         ///< N·s.
    Engine::AnimationCurve DownforceCurve;
    Engine::AnimationCurve WallCollisionPenaltyLookupKPH; ///< Impact km/h → km/h lost.
    float MaxSteeringYawSpeed = 2.2f;                     ///< rad/s.
    Engine::AnimationCurve SteeringYawSpeedForSpeedCurve;
    float MaxGripImpulse = 600; ///< N·s.
    float SteeringRollDamping = 1;
    Engine::AnimationCurve DriftAngleSpeedLossScale;
    float MaxSteeringDeceleration = 4; ///< m/s².
    Engine::AnimationCurve SteeringDecelerationScaleForSpeed;
    Engine::AnimationCurve SteeringDecelerationScaleForSteeringAngle;
    float YawPitchVelocityDamping = 10;                ///< 1/s.
    float DriftYawPitchVelocityDamping = 5;            ///< 1/s.
    float MinAirbornePitchVelocityDampingSpeed = 0.5f; ///< rad/s.
    float AirbornePitchVelocityDamping = 3;            ///< 1/s.
    Engine::AnimationCurve SteeringAngleCurve;         ///< Normalised speed → wheel lock in degrees.

    // Drifts.
    float DriftStartWindow = 1; ///< Seconds.
    float DriftStartMinSpeedKPH = 20;
    float DriftEndWindow = 0.5f; ///< Seconds.
    float DriftEndAngleDegrees = 8;
    float ForceDriftEndSpeedKPH = 20;
    float DriftBodyRollTorqueScale = 1;
    Engine::AnimationCurve DriftFrictionCoefficientCurve; ///< |sideways m/s| → m/s².
    float DriftFrictionCoefficientCurveScale = 1;
    Engine::AnimationCurve DriftAngleBrakingForceScaleCurve;
    float DriftBrakingForceCurveScale = 1;
    Engine::AnimationCurve DriftBrakingScaleForSpeedCurve;
    Engine::AnimationCurve AdditionalSteeringTorqueCurve;
    float DriftCounterSteerTorqueScale = 0.5f;
    Engine::AnimationCurve MaxYawSpeedForDriftAngleCurve; ///< |drift °| → rad/s.

    // Switches.
    bool DoApplyGravity = true, DoApplyTyreForces = true, DoApplyDownforce = true, DoVelocityDamping = true;
    // Debugging aids, off in play: the telemetry panel (drawn by the car's telemetry display) and
    // lines for the gravity applied, the line sample under the car, and the magnetic pull and
    // gravity damping of a magnetic field (drawn by the simulation's field pass).
    bool ShowTelemetry = false, ShowGravity = false, ShowSplineSamples = false;
    bool ShowMagneticForce = false, ShowGravityDampingForce = false;
    float GravityY = -9.81f; ///< m/s²; only the vertical pull acts on the car.

    // Inputs, written each step by the race rules.
    float SteeringAngle = 0; ///< −1..1.
    float Throttle = 0;      ///< 0..1.
    float Brake = 0;         ///< 0..1.

    // State, set by the car alone.
    std::vector<WheelController*> Wheels;
    float SteeringDeceleration = 0; ///< m/s².
    float WheelRadius = 0;          ///< m.
    Engine::Vector3 Gravity;        ///< m/s².
    bool InMagneticField = false;
    float TimeInAir = 0;    ///< Seconds.
    float Acceleration = 0; ///< m/s².
    float Speed = 0;        ///< m/s along the car's forward axis.
    std::optional<Engine::Vector3> TrackForward{Engine::Vector3{}}, TrackNormal{Engine::Vector3{}},
        TrackRight{Engine::Vector3{}};
    std::optional<Engine::Vector3> TrackVelocityDirection{Engine::Vector3{}},
        TrackVelocity{Engine::Vector3{}};
    bool Drifting = false;
    float DriftAngle = 0; ///< Degrees.
    bool Boosting = false;
    float ClampedNormalisedTotalTireLoad = 0; ///< 0..1.
    float NormalizedTrackOffset = 0;          ///< ±1 at the road's edges.
    Engine::Vector3 TrackOffset;              ///< Metres: sideways, height, along.
    double TrackPercent = 0;                  ///< 0..1 along the navigation line, where the car projects.

    VehicleController();

    /// The line the car projects onto; null before a race is loaded.
    const SplineComponent* NavigationLine() const { return mNavigationLine; }
    bool IsGrounded() const { return mGroundedWheelCount > 0; }
    int GroundedWheelCount() const { return mGroundedWheelCount; }
    Engine::Vector3 Velocity() const;
    /// 0..1 of the power train's top speed.
    float NormalizedSpeed() const;
    const BoostTracker& Boosts() const { return mBoostTracker; }
    const Telemetry& TelemetryValues() const { return mTelemetry; }
    float DriftDirection() const { return mDriftDirection; }

    /// Inertia from the chassis box, wheel list, radius of the driven wheels, no lateral wheel
    /// friction: the car is ready to be stepped.
    void OnRaceLoaded();
    /// As above, and from now on the car's projector projects onto this line, searching near
    /// where it last was so that a line passing close to itself cannot confuse it. Null leaves it
    /// without one.
    void OnRaceLoaded(const SplineComponent* navigationSpline);

    /// Teleports and stops the car; with resetState the power train is back at idle in first gear.
    void SnapTo(Engine::Vector3 position, Engine::Quaternion rotation, float speed,
                std::optional<bool> drifting = std::nullopt, std::optional<bool> braking = std::nullopt,
                std::optional<bool> boosting = std::nullopt, bool resetState = true);
    /// Places the car without touching its motion, as replay does each frame.
    void MoveTo(Engine::Vector3 position, Engine::Quaternion rotation, float speed,
                std::optional<bool> drifting = std::nullopt, std::optional<bool> braking = std::nullopt,
                std::optional<bool> boosting = std::nullopt);

    /// Before the physics step: refreshes the state and applies every driving force.
    void PreTransformUpdateFixedUpdate();
    /// After the physics step and contacts: drift state, wheels, state.
    void PostTransformUpdateFixedUpdate();

    void OnCollisionStart(const CollisionInfo& info);
    /// Each further step the car stays against something.
    void OnColliding(const CollisionInfo& info);
    /// km/h over seconds; false in Ghost mode or with every slot busy.
    bool StartBoost(float velocityChange, float length);
    void ClearInputs();
    void StartDrift();
    void EndDrift();

    static void Describe(Engine::FieldTable<VehicleController>& fields);

    static void RecordTelemetryValue(Telemetry* map, std::string_view key, float value);

    /// The telemetry panel's text, one line per entry: speed, inputs, gravity, track offset, each
    /// wheel's spring and forces and the surface under it, the gear and every telemetry value.
    /// Written into text, whose room is kept from one call to the next.
    void DescribeTelemetry(std::string& text) const;

private:
    /// The wheel-and-body state the forces read: grounded wheels, track frame, drift angle, speed,
    /// tyre load.
    void RefreshCachedState();
    /// The car's offset from the line's last projection, and the projector's place for the next.
    void UpdateTrackOffset();
    /// Lets the projector project where it stands and takes its place along the line.
    void ProjectOntoLine();
    void UpdateWheels();
    void UpdateWheelVisualsOnly();
    void UpdateDrifting();
    void ApplyGravity();
    void ApplyEngineForce();
    void ApplyBraking();
    void ApplyDriftForces();
    void ApplyDrag();
    void ApplyTyreForces();
    void ApplyBoost();
    void ApplyDownforce();
    void ApplyVelocityDamping();
    void ApplyWallPenalty(const CollisionInfo& info);
    /// Takes away the roll and pitch that would tip the car over: after a step against a wall, and
    /// whenever it leans steeply from the road. Walls slow and turn the car; nothing flips it.
    void HoldUprightAgainstWall();
    enum class TelemetryKeys {
        NormalisedRPM,
        DriftAngle,
        ClampedNormalisedTotalTireLoad,
        Drifting,
        SidewaysSpeed,
        DriftGripForce,
        DriftBrakingForce,
        DriftSteeringTorque,
        DriftDirection,
        GripImpulse,
        Downforce,
        Acceleration,
        Count
    };
    /// Sets one telemetry value. The step writes a dozen of them, so each key's entry is found
    /// once and then written in place, without a search by name.
    void Record(TelemetryKeys key, float value);
    /// Where each key's value lives in the telemetry map; a copy starts empty, since its
    /// pointers would lead into the other car's map.
    struct TelemetrySlots {
        std::array<float*, static_cast<size_t>(TelemetryKeys::Count)> Values{};
        TelemetrySlots() = default;
        TelemetrySlots(const TelemetrySlots&) {}
        TelemetrySlots& operator=(const TelemetrySlots&) {
            Values.fill(nullptr);
            return *this;
        }
    };
    float LocalCenterOfMassY() const;
    Engine::Vector3 CarForward() const;
    Engine::Vector3 CarUp() const;
    Engine::Vector3 CarRight() const;

    /// The projector's last result, when it has one.
    const TrackProjection* Projection() const;

    Engine::Vector3 mFrameStartPosition;
    float mFrameStartSpeed = 0;
    float mDriftStartWindow = 0;
    float mDriftEndWindow = 0;
    float mDriftDirection = 0;
    int mGroundedWheelCount = 0;
    int mGroundedPoweredWheelCount = 0;
    float mBrakeTimer = 0;
    bool mTouchedWall = false; ///< A wall held the car in the last step's collisions.
    Telemetry mTelemetry;
    TelemetrySlots mTelemetrySlots;
    BoostTracker mBoostTracker;
    const SplineComponent* mNavigationLine = nullptr;
};

} // namespace Tandor
