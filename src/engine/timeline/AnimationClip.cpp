/*
 * Evaluates keyed curves at one time and writes the results to the local transforms of an object
 * and its descendants. Sample first brings the time into the clip's length, then gathers the curve
 * values into one pose per transform, and last writes back only the parts that some curve touched.
 * It reads the component and the axis out of the numeric value of Properties, so the order of
 * those enumerators is part of the algorithm.
 */
#include "engine/timeline/AnimationClip.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Engine {

namespace {

/// The values gathered for one transform during a sample, so that a rotation is rebuilt once from all of
/// its angles.
struct Pose {
    Transform* Target = nullptr;
    Vector3 Position, Euler, Scale;
    bool Moved = false, Turned = false, Scaled = false;
};

} // namespace

void DescribeEnum(EnumTable<AnimationClip::Properties>& values) {
    using P = AnimationClip::Properties;
    const std::pair<const char*, P> names[] = {
        {"PositionX", P::PositionX}, {"PositionY", P::PositionY}, {"PositionZ", P::PositionZ},
        {"RotationX", P::RotationX}, {"RotationY", P::RotationY}, {"RotationZ", P::RotationZ},
        {"ScaleX", P::ScaleX},       {"ScaleY", P::ScaleY},       {"ScaleZ", P::ScaleZ},
    };
    for (auto [name, value] : names)
        values.Add(name, value);
}

void AnimationClip::CurveBinding::Describe(FieldTable<CurveBinding>& fields) {
    fields.Add("Path", &CurveBinding::Path);
    fields.Add("Property", &CurveBinding::Property);
    if constexpr (Described<AnimationCurve>) fields.Add("Curve", &CurveBinding::Curve);
}

void AnimationClip::Describe(FieldTable<AnimationClip>& fields) {
    fields.Base<Asset>();
    fields.Add("Curves", &AnimationClip::Curves);
    fields.Add("Loop", &AnimationClip::Loop);
}

double AnimationClip::Length() const {
    // Starting from 0 gives a clip without curves a length of 0, which Sample then treats as a
    // single instant even when Loop is set.
    double length = 0;
    for (const CurveBinding& binding : Curves)
        length = std::max(length, double(binding.Curve.EndTime()));
    return length;
}

void AnimationClip::Sample(SceneObject& root, double time) const {
    const double length = Length();
    // Has to come before the wrap and the clamp: fmod of an infinity is NaN, and clamp would let a
    // NaN through to the curves.
    if (!std::isfinite(time)) time = 0;
    if (Loop && length > 0) {
        time = std::fmod(time, length);
        // fmod keeps the sign of its first argument: with a length of 2, a time of -0.5 stays -0.5
        // here and becomes 1.5. A time of exactly 2 wraps to 0.
        if (time < 0) time += length;
    } else {
        time = std::clamp(time, 0.0, length);
    }
    const float t = static_cast<float>(time);

    // Sampled every frame by scrubbing animators: the scratch list keeps its memory between calls.
    static thread_local std::vector<Pose> poses;
    poses.clear();
    for (const CurveBinding& binding : Curves) {
        SceneObject* object = binding.Path.empty() ? &root : root.Find(binding.Path);
        if (!object) continue;
        Transform* transform = &object->GetTransform();
        auto pose =
            std::find_if(poses.begin(), poses.end(), [&](const Pose& p) { return p.Target == transform; });
        // The pose starts from the transform's present values, so a curve on one axis leaves the
        // other two as they were read.
        if (pose == poses.end()) {
            poses.push_back({transform, transform->LocalPosition(), transform->LocalEulerAngles(),
                             transform->LocalScale()});
            // Taken afresh because push_back may have moved the list's storage.
            pose = poses.end() - 1;
        }
        const float value = binding.Curve.Evaluate(t);
        // Enumerators run in X, Y, Z triples: RotationY is 4, so 4 % 3 = 1 picks the Y axis and 4
        // / 3 = 1 picks the angles.
        const int axis = static_cast<int>(binding.Property) % 3;
        switch (static_cast<int>(binding.Property) / 3) {
        case 0:
            pose->Position[axis] = value;
            pose->Moved = true;
            break;
        case 1:
            pose->Euler[axis] = value;
            pose->Turned = true;
            break;
        default:
            pose->Scale[axis] = value;
            pose->Scaled = true;
            break;
        }
    }
    for (const Pose& pose : poses) {
        if (pose.Moved) pose.Target->SetLocalPosition(pose.Position);
        if (pose.Turned) pose.Target->SetLocalEulerAngles(pose.Euler);
        if (pose.Scaled) pose.Target->SetLocalScale(pose.Scale);
    }
}

} // namespace Engine
