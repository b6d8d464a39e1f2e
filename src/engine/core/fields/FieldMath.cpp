// Field tables of the engine's maths value types.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"

namespace Engine {

// Field order is part of the format: Compact writes the value as a flow list, so x = 1 and y = 2
// becomes [1, 2]. Swapping the Add calls would change what existing lists mean.
void DescribeFields(FieldTable<Vector2>& fields) {
    fields.Compact = true;
    fields.Add("x", &Vector2::x);
    fields.Add("y", &Vector2::y);
}

void DescribeFields(FieldTable<Vector3>& fields) {
    fields.Compact = true;
    fields.Add("x", &Vector3::x);
    fields.Add("y", &Vector3::y);
    fields.Add("z", &Vector3::z);
}

void DescribeFields(FieldTable<Vector4>& fields) {
    fields.Compact = true;
    fields.Add("x", &Vector4::x);
    fields.Add("y", &Vector4::y);
    fields.Add("z", &Vector4::z);
    fields.Add("w", &Vector4::w);
}

// The scalar part w comes last, so the identity rotation is listed as [0, 0, 0, 1].
void DescribeFields(FieldTable<Quaternion>& fields) {
    fields.Compact = true;
    fields.Add("x", &Quaternion::x);
    fields.Add("y", &Quaternion::y);
    fields.Add("z", &Quaternion::z);
    fields.Add("w", &Quaternion::w);
}

void DescribeFields(FieldTable<Color>& fields) {
    fields.Compact = true;
    // The lambda captures nothing, which lets it convert to the plain function pointer that
    // ParseText holds. `object` must point to a Color; when the text does not parse, the colour
    // stays as it was and false is returned.
    fields.ParseText = [](std::string_view text, void* object) {
        std::optional<Color> c = Color::FromHex(text);
        if (c) *static_cast<Color*>(object) = *c;
        return c.has_value();
    };
    fields.Add("r", &Color::r);
    fields.Add("g", &Color::g);
    fields.Add("b", &Color::b);
    fields.Add("a", &Color::a);
}

// Compact stays false, so a bounds is written by field name rather than as a bare list.
void DescribeFields(FieldTable<Bounds>& fields) {
    fields.Add("center", &Bounds::center);
    fields.Add("extents", &Bounds::extents);
}

void DescribeFields(FieldTable<Matrix4x4>& fields) {
    fields.Add("m", &Matrix4x4::m);
}

// These strings are the names content uses, so renaming one changes what content has to say.
void DescribeEnum(EnumTable<Keyframe::WeightedModes>& values) {
    values.Add("None", Keyframe::WeightedModes::None);
    values.Add("In", Keyframe::WeightedModes::In);
    values.Add("Out", Keyframe::WeightedModes::Out);
    values.Add("Both", Keyframe::WeightedModes::Both);
}

void DescribeEnum(EnumTable<AnimationCurve::WrapModes>& values) {
    values.Add("Clamp", AnimationCurve::WrapModes::Clamp);
    values.Add("Loop", AnimationCurve::WrapModes::Loop);
    values.Add("PingPong", AnimationCurve::WrapModes::PingPong);
}

void DescribeFields(FieldTable<Keyframe>& fields) {
    // A key reads as [time, value, in, out] with the weights left at their defaults.
    fields.Compact = true;
    fields.Add("Time", &Keyframe::Time);
    fields.Add("Value", &Keyframe::Value);
    fields.Add("InTangent", &Keyframe::InTangent);
    fields.Add("OutTangent", &Keyframe::OutTangent);
    // The weights and their mode follow the four values of the short form, so a four-element list
    // fills only the fields before them.
    fields.Add("InWeight", &Keyframe::InWeight);
    fields.Add("OutWeight", &Keyframe::OutWeight);
    fields.Add("WeightedMode", &Keyframe::WeightedMode);
}

void DescribeFields(FieldTable<AnimationCurve>& fields) {
    fields.Add("Keys", &AnimationCurve::Keys);
    fields.Add("PreWrapMode", &AnimationCurve::PreWrapMode);
    fields.Add("PostWrapMode", &AnimationCurve::PostWrapMode);
}

} // namespace Engine
