#include "tools/Autopilot.h"

#include "engine/core/Mathf.h"
#include "engine/core/Spline.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "race/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Tandor::Tools {

using Engine::Vector3;

namespace {

constexpr float kTopPlannedSpeed = 70;       ///< m/s: above anything the car reaches.
constexpr int kDriftKickSteps = 12;          ///< A 100 ms tap of the brake: enough to break the rear loose.
constexpr float kSidelessLock = 0.08f;       ///< Below the lock that gives a drift its side.
constexpr float kSidelessTime = 1.2f;        ///< Seconds a brake's sideless drift may last.
constexpr float kStraightCurvature = 0.003f; ///< 1/m: a bend gentler than this counts as straight.
constexpr float kKickerClimb = 0.2f;         ///< Rise per metre of a jump's kicker; slopes climb less.
constexpr int kRunUpMetres = 150;            ///< Metres before a kicker kept at full speed.
constexpr float kBendDeceleration = 0.3f;    ///< m/s² a car loses in a bend without its brake.
constexpr int kLongestRelease = 40;          ///< Steps let go: well inside the time a drift survives it.
constexpr float kHeldLock = 0.07f;           ///< Just over the lock that counts as holding a drift.

} // namespace

Autopilot::Autopilot(const Engine::Spline& line, const VehicleController& car) : mLine(&line), mCar(&car) {
    mLength = std::max(line.CalculateLength(), 1.0f);
}

void Autopilot::PlanSpeeds() {
    const int metres = static_cast<int>(std::ceil(mLength)) + 1;
    std::vector<Vector3> directions(static_cast<size_t>(metres));
    for (int i = 0; i < metres; ++i)
        directions[static_cast<size_t>(i)] =
            mLine->Evaluate(std::min(1.0, static_cast<double>(i) / mLength)).Direction;
    mSpeedPlan.assign(static_cast<size_t>(metres), kTopPlannedSpeed);
    mCurvature.assign(static_cast<size_t>(metres), 0.0f);
    // The bend at a metre is the turn of the line over a few metres either side: short enough to
    // see a tight corner whole, long enough that the seams between pieces read as straight.
    constexpr int kSpan = 4;
    for (int i = 0; i < metres; ++i) {
        const int a = std::max(0, i - kSpan), b = std::min(metres - 1, i + kSpan);
        if (b <= a) continue;
        const float dot = Engine::Mathf::Clamp(
            Vector3::Dot(directions[static_cast<size_t>(a)], directions[static_cast<size_t>(b)]), -1.0f,
            1.0f);
        const float curvature = std::acos(dot) / static_cast<float>(b - a);
        const Vector3 turn =
            Vector3::Cross(directions[static_cast<size_t>(a)], directions[static_cast<size_t>(b)]);
        mCurvature[static_cast<size_t>(i)] = turn.y >= 0 ? curvature : -curvature;
        const bool sideways = ZoneAhead(static_cast<double>(i) / mLength, 0) != nullptr;
        if (curvature > 1e-5f)
            mSpeedPlan[static_cast<size_t>(i)] =
                std::min(kTopPlannedSpeed, std::sqrt((sideways ? DriftGrip : CornerGrip) / curvature));
    }
    // A jump is flown only at speed: over the run-up to a kicker (the line climbing steeply)
    // the car is not slowed below the jump's speed, whatever comes after the landing.
    std::vector<bool> runUp(static_cast<size_t>(metres), false);
    for (int i = 0; i < metres; ++i)
        if (directions[static_cast<size_t>(i)].y > kKickerClimb)
            for (int j = std::max(0, i - kRunUpMetres); j <= i; ++j)
                runUp[static_cast<size_t>(j)] = true;
    // Nor is it taken faster than the landing allows: a boost on the run-up (a drift gate's, say)
    // has to be braked off before the kicker.
    for (int i = 0; i < metres; ++i)
        if (runUp[static_cast<size_t>(i)])
            mSpeedPlan[static_cast<size_t>(i)] = std::min(mSpeedPlan[static_cast<size_t>(i)], JumpTopSpeed);
    mRunUp = runUp;
    // The plan reaches back from each bend far enough to brake down to it; but the brake is only
    // used where the line runs straight (see Drive), and elsewhere the car sheds next to nothing.
    // A metre counts as one to brake on only when the line runs straight for the sideless
    // drift's whole second beyond it, at the speed it is planned at.
    int straightAhead = 0; ///< Metres of straight line from i on.
    for (int i = metres - 2; i >= 0; --i) {
        const float next = mSpeedPlan[static_cast<size_t>(i) + 1];
        straightAhead =
            std::fabs(mCurvature[static_cast<size_t>(i)]) < kStraightCurvature ? straightAhead + 1 : 0;
        const bool straight = static_cast<float>(straightAhead) > next * kSidelessTime + 1;
        const float shed = straight ? BrakingDeceleration : kBendDeceleration;
        float reach = std::sqrt(next * next + 2 * shed);
        if (runUp[static_cast<size_t>(i)]) reach = std::max(reach, JumpSpeed);
        mSpeedPlan[static_cast<size_t>(i)] = std::min(mSpeedPlan[static_cast<size_t>(i)], reach);
    }
}

float Autopilot::SignedCurvature(float metre) const {
    if (mCurvature.empty()) return 0;
    const int i = std::clamp(static_cast<int>(metre), 0, static_cast<int>(mCurvature.size()) - 1);
    return mCurvature[static_cast<size_t>(i)];
}

float Autopilot::PlannedSpeed(float metre) const {
    if (mSpeedPlan.empty()) return kTopPlannedSpeed;
    const int i = std::clamp(static_cast<int>(metre), 0, static_cast<int>(mSpeedPlan.size()) - 1);
    return mSpeedPlan[static_cast<size_t>(i)];
}

std::vector<Autopilot::DriftZone> Autopilot::FindDriftZones(Engine::SceneObject& root,
                                                            const Engine::Spline& line) {
    std::vector<double> starts, ends;
    root.Visit(
        [&](Engine::SceneObject& o) {
            if (o.CompareTag("DriftZoneStart"))
                starts.push_back(line.ProjectPercent(o.GetTransform().Position()));
            else if (o.CompareTag("DriftZoneEnd"))
                ends.push_back(line.ProjectPercent(o.GetTransform().Position()));
        },
        false);
    std::sort(starts.begin(), starts.end());
    std::sort(ends.begin(), ends.end());
    std::vector<DriftZone> zones;
    for (double start : starts) {
        auto end = std::upper_bound(ends.begin(), ends.end(), start);
        if (end == ends.end()) continue;
        DriftZone zone;
        zone.Start = start;
        zone.End = *end;
        const Engine::SplineSample a = line.Evaluate(start), b = line.Evaluate(zone.End);
        // Left-handed: a bend to the right turns the heading clockwise seen from above, which
        // makes the cross product of the headings point up.
        zone.Direction = Vector3::Dot(Vector3::Cross(a.Direction, b.Direction), a.Normal) >= 0 ? 1.0f : -1.0f;
        zones.push_back(zone);
    }
    return zones;
}

const Autopilot::DriftZone* Autopilot::ZoneAhead(double percent, float metres) const {
    const double reach = metres / mLength;
    for (const DriftZone& zone : DriftZones)
        if (percent >= zone.Start - reach && percent <= zone.End) return &zone;
    return nullptr;
}

namespace {

/// How the speed is kept, from the first tried to the last: m/s over the plan before braking,
/// the grip trusted in bends (m/s²), the braking planned with (m/s²), the speed kept up to a
/// jump (m/s) and the fastest a jump is taken at (m/s). The one before last reins in a run-up that
/// a boost has made too fast to land; the last is the steadiest of all.
struct SpeedVariant {
    float BrakeMargin, CornerGrip, BrakingDeceleration, JumpSpeed, JumpTopSpeed;
};
constexpr SpeedVariant kSpeedVariants[] = {{1, 7, 5, 70, kTopPlannedSpeed},
                                           {0.5f, 7, 3, 70, kTopPlannedSpeed},
                                           {2, 6, 3, 70, kTopPlannedSpeed},
                                           {1, 9, 5, 70, kTopPlannedSpeed},
                                           {1, 7, 5, 40, kTopPlannedSpeed},
                                           {1, 7, 5, 44, kTopPlannedSpeed},
                                           {1, 7, 5, 70, 43},
                                           {0.5f, 7, 3, 40, kTopPlannedSpeed}};
constexpr int kDriftVariants = 6;

} // namespace

int Autopilot::AttemptCount() {
    return static_cast<int>(std::size(kSpeedVariants)) * kDriftVariants;
}

std::vector<int> Autopilot::SpeedAttempts() {
    std::vector<int> attempts;
    attempts.reserve(std::size(kSpeedVariants));
    for (int speed = 0; speed < static_cast<int>(std::size(kSpeedVariants)); ++speed)
        attempts.push_back(speed * kDriftVariants);
    return attempts;
}

void Autopilot::UseAttempt(int attempt) {
    attempt = std::clamp(attempt, 0, AttemptCount() - 1);
    const SpeedVariant& speed = kSpeedVariants[attempt / kDriftVariants];
    BrakeMargin = speed.BrakeMargin;
    CornerGrip = speed.CornerGrip;
    BrakingDeceleration = speed.BrakingDeceleration;
    JumpSpeed = speed.JumpSpeed;
    JumpTopSpeed = speed.JumpTopSpeed;
    // Within each, later attempts judge the drift's line sooner and hold it with less lock,
    // trust the wheel to settle the drift by itself, or take everything slower.
    const int drift = attempt % kDriftVariants;
    if (drift >= 3 && drift <= 4) DriftSettleAngle = -90;
    if (drift == 1 || drift == 4) DriftGrip = 3.5f;
    if (drift == 1 || drift == 2 || drift == 4) {
        DriftLinePreview = 1;
        DriftLockGain = 2;
    }
    if (drift == 5) {
        CornerGrip -= 1;
        DriftGrip = 2.5f;
    }
    mPlanned = false;
}

void Autopilot::UseStyle(Styles style) {
    switch (style) {
    case Styles::Racing:
        break;
    case Styles::Careful:
        // A first try: bends taken with room to spare, and no drifting.
        CornerGrip = 5;
        DriftZones.clear();
        break;
    case Styles::Reckless:
        // Flat out everywhere and never a brake, trusting the walls to put it right.
        CornerGrip = 1e4f;
        BrakeMargin = 1e9f;
        DriftZones.clear();
        break;
    }
    mPlanned = false;
}

double Autopilot::Drive() {
    if (!mPlanned) {
        PlanSpeeds();
        mPlanned = true;
    }
    const Engine::Transform& transform = mCar->GetTransform();
    Vector3 position = transform.Position();
    // Search near the last place only, so a line that passes close to itself is never confused.
    double from = std::max(0.0, mPercent - 0.02), to = std::min(1.0, mPercent + 0.05);
    // A grid slot need not be at the line's start: a track can hold several routes in a row.
    if (!mFoundStart) {
        from = 0;
        to = 1;
        mFoundStart = true;
    }
    Engine::SplineSample here = mLine->Project(position, from, to);
    mPercent = std::max(mPercent, here.Percent);
    const float speed = std::fabs(mCar->Speed);
    const float metre = static_cast<float>(here.Percent) * mLength;

    // Feedback: aim at a point of the line a little ahead, which pulls both heading and offset.
    float lookAhead = LookAheadBase + LookAheadPerSpeed * speed;
    Engine::SplineSample aim = mLine->Evaluate(mLine->Travel(here.Percent, lookAhead));
    Vector3 toAim = aim.Position - position;
    float x = Vector3::Dot(toAim, transform.Right());
    float z = Vector3::Dot(toAim, transform.Forward());
    float error = std::atan2(x, std::fmax(z, 0.1f));
    // Feed-forward: the lock that holds the line's bend where the car will be once the slowly
    // winding wheel gets there. Steering turns the car at a yaw rate proportional to the lock.
    const float bend = SignedCurvature(metre + speed * SteeringPreview);
    const float yawPerLock =
        std::fmax(0.2f, mCar->MaxSteeringYawSpeed *
                            mCar->SteeringYawSpeedForSpeedCurve.Evaluate(mCar->NormalizedSpeed()));
    float desired = Engine::Mathf::Clamp(speed * bend / yawPerLock + error * SteeringGain, -1.0f, 1.0f);
    // A brake at speed starts a drift, which takes its side from the wheel in its first second;
    // a wheel kept near the centre leaves it sideless, and it dies on its own.
    if (mCar->Drifting && ZoneAhead(here.Percent, speed * kSidelessTime) == nullptr)
        desired = Engine::Mathf::Clamp(desired, -kSidelessLock, kSidelessLock);
    float difference = desired - mCar->SteeringAngle;
    if (std::fabs(difference) <= SteeringDeadBand)
        Binding.SteeringValue = 0;
    else
        Binding.SteeringValue = Engine::Mathf::Sign(difference);

    // The slowest the plan allows over the next moment of driving.
    float target = kTopPlannedSpeed;
    for (float ahead = 0; ahead <= speed * ReactionTime + 1; ahead += 1)
        target = std::min(target, PlannedSpeed(metre + ahead));
    Binding.ThrottleValue = speed > target ? 0.0f : 1.0f;
    // A brake with the wheel turned starts a drift that holds the bend's lock, so it is used only
    // with the wheel near the centre, or when far too fast.
    // The drift lasts a second and keeps the wheel near the centre meanwhile, so the brake is
    // used only where the line runs straight for that long.
    bool straight = std::fabs(mCar->SteeringAngle) < kSidelessLock;
    for (float ahead = 0; straight && ahead <= speed * kSidelessTime; ahead += 1)
        straight = std::fabs(SignedCurvature(metre + ahead)) < kStraightCurvature;
    // Before a drift zone the brake is always welcome: the drift it starts is the zone's own.
    const DriftZone* next = ZoneAhead(here.Percent, speed * kSidelessTime);
    const bool zoneSoon = next != nullptr && here.Percent < next->Start;
    // A kicker climbs, which reads as a bend: but the run-up to one is straight enough to brake on,
    // and too fast a take-off misses the landing.
    const int at = std::clamp(static_cast<int>(metre), 0, static_cast<int>(mRunUp.size()) - 1);
    const bool runUp = !mRunUp.empty() && mRunUp[static_cast<size_t>(at)] && speed > JumpTopSpeed;
    Binding.BrakeValue = (straight || zoneSoon || runUp) && speed > target + BrakeMargin ? 1.0f : 0.0f;

    const DriftZone* zone = ZoneAhead(here.Percent, 2 + speed * 0.25f);
    if (zone != nullptr) {
        // A drift starts with a tap of the brake just before the zone.
        // A drift already under way that leans the other way (the brake before the zone can
        // start one on the way out of the bend before) is started afresh, which frees its side.
        const bool ready = mCar->Drifting && mCar->DriftDirection() != -zone->Direction &&
                           mCar->DriftAngle * zone->Direction > -1;
        if (!ready && mKickedZone != zone && here.Percent < zone->Start &&
            speed * 3.6f >= DriftEntrySpeedKPH) {
            mDriftKick = kDriftKickSteps;
            mKickedZone = zone;
        }
        if (mDriftKick > 0 || mCar->Drifting) {
            // The buttons can only wind the drift's lock up or drop it to nothing, and a drift
            // lives on a loose wheel for half a second: so the lock is servoed by pressing into
            // the bend and letting go in spells shorter than that, with a press between spells
            // long enough to count as held. How much lock is wanted follows where the car will
            // be in a moment: towards the outside of the line asks for more.
            const Vector3 across = position - here.Position;
            const float half = std::fmax(here.Width * 0.5f, 1.0f);
            const float inside = Vector3::Dot(across, here.Right) * zone->Direction;
            const float inward = Vector3::Dot(mCar->Velocity(), here.Right) * zone->Direction;
            const float outside = -(inside + inward * DriftLinePreview) / half;
            float wanted = Engine::Mathf::Clamp(DriftBaseLock + DriftLockGain * outside, kHeldLock, 1.0f);
            // Until the tail is out the drift dies at the end of its first second, whatever the
            // line: the wheel stays pressed till then.
            if (mCar->DriftAngle * zone->Direction < DriftSettleAngle) wanted = 1;
            const float toEnd = static_cast<float>(zone->End - here.Percent) * mLength;
            // Near the zone's end the wheel has to come back, which the buttons take a second to do.
            if (here.Percent > zone->Start && toEnd < speed * DriftExitTime) wanted = kHeldLock;
            // The lock a press gives may be all at once or wound up, so what is steered is its
            // average: the shortfall is carried over from step to step.
            const float lock = std::fabs(mCar->SteeringAngle);
            mLockShortfall = Engine::Mathf::Clamp(mLockShortfall + wanted - lock, -1.0f, 1.0f);
            bool press = mLockShortfall > 0;
            if (!press && mReleasedSteps >= kLongestRelease) mRepress = true;
            if (mRepress) {
                press = true;
                if (lock > kHeldLock) mRepress = false;
            }
            mReleasedSteps = press ? 0 : mReleasedSteps + 1;
            Binding.SteeringValue = press ? zone->Direction : 0.0f;
            Binding.ThrottleValue = speed < target ? 1.0f : 0.0f;
        }
    } else if (mCar->Drifting) {
        // Past the zone: letting go ends the drift within moments.
        Binding.SteeringValue = 0;
        Binding.ThrottleValue = 0;
    }
    if (mDriftKick > 0) {
        --mDriftKick;
        Binding.BrakeValue = 1;
    }
    return mPercent;
}

} // namespace Tandor::Tools
