// A four-wheeled car on an endless flat road, stepped as the race steps it: pre-step, the body's
// own step, post-step.
#pragma once

#include "race/vehicle/VehicleController.h"
#include "race/vehicle/WheelController.h"

#include "engine/scene/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tandor::Testing {

// Wheels sit 0.8 m to each side and 1.3 m ahead of or behind the car's origin. Their rays meet a
// flat plane at mGroundHeight, worked out in AddWheel, so no track or collision shape is needed.
// Tests set inputs on mCar_, advance time with Step or Steps, then read mCar_ and mBody.
class CarFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mCar = &Engine::SceneObject::Create("Car");
        mCar->GetTransform().SetPosition({0, 0.15f, 0});
        mBody = &mCar->AddComponent<Engine::RigidBody>();
        mBody->Mass = 1200;
        mBody->CenterOfMass = {0, 0.5f, 0};
        mCar_ = &mCar->AddComponent<VehicleController>();
        mCar_->Rigidbody = mBody;
        // The order fixes the axle indices: 0 is the front axle, which steers, and 1 is the rear
        // axle, which drives. The telemetry test relies on this for its 0L and 1R labels.
        for (float z : {1.3f, -1.3f}) {
            Axle axle;
            axle.Steer = z > 0;
            axle.Power = z < 0;
            axle.LeftWheel = &AddWheel(-0.8f, z);
            axle.RightWheel = &AddWheel(0.8f, z);
            mCar_->Axles.push_back(axle);
        }
        mCar_->OnRaceLoaded();
        mCar_->SnapTo(mCar->GetTransform().Position(), Engine::Quaternion::Identity(), 0);
    }
    void TearDown() override { Engine::Object::DestroyImmediate(mCar); }

    WheelController& AddWheel(float x, float z) {
        Engine::SceneObject& object = Engine::SceneObject::Create("Wheel", mCar);
        object.GetTransform().SetLocalPosition({x, 0.55f, z});
        WheelController& wheel = object.AddComponent<WheelController>();
        wheel.Initialise();
        wheel.SetRaycastCallback(
            [this](Engine::Vector3 origin, Engine::Vector3 direction, float length, RaycastResult& hit) {
                // Written as a negated comparison so that level, upward and NaN directions all
                // count as a miss, before the division below.
                if (!mGround || !(direction.y < 0)) return false;
                // Length along the ray, not height: from 0.4 m up with direction.y at -0.8 the ray
                // runs 0.5 m. It comes out negative when the origin is below the road.
                float distance = (origin.y - mGroundHeight) / -direction.y;
                if (distance < 0 || distance > length) return false;
                hit.Distance = distance;
                hit.Point = origin + direction * distance;
                hit.Normal = {0, 1, 0};
                return true;
            },
            nullptr);
        return wheel;
    }

    void Step() {
        mCar_->PreTransformUpdateFixedUpdate();
        mBody->Step(Engine::Time::FixedDeltaTime());
        mCar_->PostTransformUpdateFixedUpdate();
    }
    void Steps(float seconds) {
        // Rounded, not truncated, so that a float product just under a whole number does not lose
        // a step.
        int count = static_cast<int>(std::lround(seconds * Engine::Time::FixedStepRate));
        for (int i = 0; i < count; ++i)
            Step();
    }
    bool Finite() const {
        Engine::Vector3 p = mCar->GetTransform().Position();
        Engine::Vector3 v = mBody->Velocity, w = mBody->AngularVelocity;
        for (float f : {p.x, p.y, p.z, v.x, v.y, v.z, w.x, w.y, w.z, mCar_->Speed})
            if (!std::isfinite(f)) return false;
        return true;
    }
    float Kph() const { return mCar_->Speed * 3.6f; }

    Engine::SceneObject* mCar = nullptr;
    Engine::RigidBody* mBody = nullptr;
    VehicleController* mCar_ = nullptr;
    // Clearing this in mid-run takes the road away: every later wheel ray misses.
    bool mGround = true;
    float mGroundHeight = 0;
};

} // namespace Tandor::Testing
