/// Keyed curves over time that pose the transforms of an object and its descendants.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Asset.h"

#include <string>
#include <vector>

namespace Engine {

class SceneObject;

class AnimationClip : public Asset {
public:
    /// The transform value a curve drives. Rotations are local Euler angles in degrees.
    enum class Properties {
        PositionX,
        PositionY,
        PositionZ,
        RotationX,
        RotationY,
        RotationZ,
        ScaleX,
        ScaleY,
        ScaleZ,
    };
    friend void DescribeEnum(EnumTable<Properties>& values);

    struct CurveBinding {
        std::string Path; ///< Descendant of the animated object, "/"-separated; empty for the object itself.
        Properties Property = Properties::PositionX;
        AnimationCurve Curve; ///< Time in seconds.

        static void Describe(FieldTable<CurveBinding>& fields);
    };

    explicit AnimationClip(std::string name = "Clip") : Asset(std::move(name)) {}

    std::vector<CurveBinding> Curves;
    bool Loop = false; ///< Times past the end wrap to the start; otherwise they hold the end.

    /// Seconds to the last key of any curve.
    double Length() const;
    /// Poses the object's subtree at a time in seconds. Paths that name nothing are skipped; values that
    /// no curve drives keep what they have.
    void Sample(SceneObject& root, double time) const;

    static void Describe(FieldTable<AnimationClip>& fields);
};

} // namespace Engine
