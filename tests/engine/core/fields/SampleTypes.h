// Types with one field of every kind, shared by the field tests.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/fields/TypeRegistry.h"

#include <tsl/ordered_map.h>

namespace FieldSamples {

using namespace Engine;

// The virtual destructor makes the type polymorphic. Deleting a Circle through a Shape pointer
// relies on it, and so do the typeid and dynamic_cast uses in the tests.
struct Shape {
    virtual ~Shape() = default;
    float Scale = 1;
    static void Describe(FieldTable<Shape>& fields) { fields.Add("Scale", &Shape::Scale); }
};

struct Circle : Shape {
    float Radius = 0;
    static void Describe(FieldTable<Circle>& fields) {
        // Called before Add so that Scale is listed ahead of Radius, an order the JSON tests
        // expect.
        fields.Base<Shape>();
        fields.Add("Radius", &Circle::Radius);
    }
};

struct Gate {
    // The gap between 0 and 5 gives the tests numbers, such as 2 and 3, that belong to no
    // enumerator.
    enum class ChargeTypes { ChargeTime, ChargeDistance = 5 };
    // Being a friend defined inside the class, this is found through its EnumTable<ChargeTypes>
    // argument and not by ordinary name lookup.
    friend void DescribeEnum(EnumTable<ChargeTypes>& e) {
        e.Add("ChargeTime", ChargeTypes::ChargeTime);
        e.Add("ChargeDistance", ChargeTypes::ChargeDistance);
    }

    ChargeTypes ChargeType = ChargeTypes::ChargeTime;
    float MaxChargeValue = 1;
    int8_t Lane = 0;
    uint16_t Count = 0;
    double Precise = 0;
    bool Enabled = true;
    std::string Label;
    Vector3 Offset;
    Color Tint = Color::White();
    std::vector<Vector2> Points;
    std::array<int, 3> Triple{};
    std::optional<float> Limit;
    tsl::ordered_map<std::string, int> Scores;
    std::vector<Gate> Children;
    // Makes Gate movable but not copyable.
    std::unique_ptr<Shape> Form;

    // The order of these calls is the order in which the fields are written to JSON.
    static void Describe(FieldTable<Gate>& fields) {
        fields.Add("ChargeType", &Gate::ChargeType);
        fields.Add("MaxChargeValue", &Gate::MaxChargeValue);
        fields.Add("Lane", &Gate::Lane);
        fields.Add("Count", &Gate::Count);
        fields.Add("Precise", &Gate::Precise);
        fields.Add("Enabled", &Gate::Enabled);
        // An empty Label counts as missing when CheckRequiredFields runs.
        fields.Add("Label", &Gate::Label, FieldFlags::Required);
        fields.Add("Offset", &Gate::Offset);
        fields.Add("Tint", &Gate::Tint);
        fields.Add("Points", &Gate::Points);
        fields.Add("Triple", &Gate::Triple);
        fields.Add("Limit", &Gate::Limit);
        fields.Add("Scores", &Gate::Scores);
        fields.Add("Children", &Gate::Children);
        fields.Add("Form", &Gate::Form);
    }
};

struct RegisterShapes {
    RegisterShapes() {
        TypeRegistry::Instance().Register<Shape>("Shape");
        TypeRegistry::Instance().Register<Circle>("Circle");
        // Gate is no Shape. Registering it gives the tests a type name that is known but of the
        // wrong kind for Form.
        TypeRegistry::Instance().Register<Gate>("Gate");
    }
};
// Registration happens during static initialisation, before a test runs. As an inline variable it
// is one object however many files include this header, so each name is registered once per
// program.
inline RegisterShapes sRegisterShapes;

} // namespace FieldSamples
