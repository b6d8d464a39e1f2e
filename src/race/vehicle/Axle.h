/// A pair of wheels that may be driven and may steer.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "race/vehicle/WheelController.h"

namespace Tandor {

struct Axle {
    Engine::Handle<Engine::SceneObject> ContactPointLeft; ///< Where effects touch the road.
    Engine::Handle<Engine::SceneObject> ContactPointRight;
    Engine::Handle<WheelController> LeftWheel; ///< Wheels live on child objects of the car.
    Engine::Handle<WheelController> RightWheel;
    bool Power = false; ///< Driven.
    bool Steer = false;

    static void Describe(Engine::FieldTable<Axle>& fields) {
        fields.Add("ContactPointLeft", &Axle::ContactPointLeft);
        fields.Add("ContactPointRight", &Axle::ContactPointRight);
        fields.Add("LeftWheel", &Axle::LeftWheel);
        fields.Add("RightWheel", &Axle::RightWheel);
        fields.Add("Power", &Axle::Power);
        fields.Add("Steer", &Axle::Steer);
    }
};

} // namespace Tandor
