// Magnetic fields pull a car towards the road below, when there is road within reach.
#include "PhysicsFixture.h"

#include "physics/shapes/MagneticField.h"

#include "engine/core/MeshData.h"

using namespace Tandor;
using namespace Tandor::Testing;

namespace {

class MagneticFields : public PhysicsFixture {
protected:
    // Turns the flat index list of Grid into mesh triangles, three entries at a time. The tests
    // build their solid ground from the same Grid(40, 4), so field and road coincide.
    Engine::MeshData Road(float size = 40, int cells = 4) {
        auto [v, t] = Grid(size, cells);
        Engine::MeshData mesh;
        for (Vector3 p : v)
            mesh.AddVertex(p);
        for (size_t i = 0; i < t.size(); i += 3)
            mesh.AddTriangle(0, static_cast<uint32_t>(t[i]), static_cast<uint32_t>(t[i + 1]),
                             static_cast<uint32_t>(t[i + 2]));
        return mesh;
    }
    MagneticField& Field(const Engine::MeshData& mesh, float scale = 1) {
        auto& field = Engine::SceneObject::Create("field").AddComponent<MagneticField>();
        field.Data = Keep(MagneticFieldBuilder::Create(mesh));
        field.FieldStrengthScale = scale;
        return field;
    }
    TestCar& Car(Vector3 position) {
        auto& car = TestCar::Create(position);
        car.Settings.MagneticAcceleration = 20;
        car.Settings.DoApplyMagneticForce = true;
        return car;
    }
    /// One step with the given fields in the field hierarchy; returns the car's change of velocity.
    Vector3 Step(TestCar& car, std::vector<CollisionShape*> ground, std::vector<CollisionShape*> fields) {
        // A new simulation for each call, so only the car's own state carries over between two
        // calls. The fields go into their own hierarchy, apart from the ground shapes, and are set
        // after Initialise.
        PhysicsSimulation sim;
        sim.Initialise(ground, CollisionSystems::MarkCollision);
        sim.GetCollisionManager().SetMagneticFields(fields);
        sim.AddVehicle(&car);
        const Vector3 before = car.Body->Velocity;
        sim.Step();
        // A difference, not the velocity itself, so a car that is already moving can be stepped
        // again.
        return car.Body->Velocity - before;
    }
};

// Has to equal the fixed step of the simulation, as it turns an acceleration into the expected
// change of velocity: 20 for one step is about 0.167.
constexpr float kStep = 1.0f / 120.0f;

} // namespace

TEST_F(MagneticFields, BakedGridCoversTheRoadInWholeCells) {
    const auto data = MagneticFieldBuilder::Create(Road());
    const Vector3 size = data->LocalBounds().Size();
    // The 40 wide road is covered by 3 cells of 16, since 40 / 16 = 2.5 is rounded up. Being flat,
    // it still gets one full cell of height.
    EXPECT_EQ(size, Vector3(48, 16, 48));
    EXPECT_EQ(data->ClosestTriangleLookUp().XLength(), 3);
    EXPECT_EQ(data->ClosestTriangleLookUp().YLength(), 1);
    std::string error;
    EXPECT_TRUE(data->Validate(error)) << error;
    Vector3 a, b, c;
    EXPECT_TRUE(data->FindClosestTriangle({1, 2, 1}, a, b, c));
    // x = 100 is beyond the 48 wide grid. A failed look-up returns zeros in the corners, so its
    // result must not be taken for a triangle.
    EXPECT_FALSE(data->FindClosestTriangle({100, 2, 1}, a, b, c));
    EXPECT_EQ(a, Vector3::Zero());
}

TEST_F(MagneticFields, PullTowardsTheRoadWithinReach) {
    const auto road = Road();
    auto [v, t] = Grid(40, 4);
    auto& ground = Ground(v, t);
    struct Case {
        float height;
        bool withGround;
        bool inField;
    };
    // The reach ends somewhere between 2 and 3.5 above the road. The last case has the field but
    // no solid ground: the triangles baked into the field do not count as road.
    const Case cases[] = {{2, true, true}, {3.5f, true, false}, {2, false, false}};
    for (const Case& c : cases) {
        auto& field = Field(road);
        auto& car = Car({1, c.height, 1});
        std::vector<CollisionShape*> shapes;
        if (c.withGround) shapes.push_back(&ground);
        const Vector3 change = Step(car, shapes, {&field});
        EXPECT_EQ(car.InField, c.inField) << c.height << " " << c.withGround;
        // |A| + |g| - g·n with the pull straight down: exactly the magnetic acceleration.
        EXPECT_NEAR(change.y, c.inField ? -20 * kStep : 0.0f, 1e-4f);
        Engine::Object::DestroyImmediate(&car.GetSceneObject());
        Engine::Object::DestroyImmediate(&field.GetSceneObject());
    }
}

TEST_F(MagneticFields, OverlappingFieldsAddUpAndGhostsAreLeftAlone) {
    const auto road = Road();
    auto [v, t] = Grid(40, 4);
    auto& ground = Ground(v, t);
    auto& one = Field(road, 1);
    auto& two = Field(road, 0.5f);
    auto& car = Car({1, 2, 1});
    // Switches off only the push. The calculator still works out the acceleration, and the step
    // still sets InField.
    car.Settings.DoApplyMagneticForce = false;
    PhysicsSimulation sim;
    sim.Initialise(std::vector<CollisionShape*>{&ground}, CollisionSystems::MarkCollision);
    sim.GetCollisionManager().SetMagneticFields(std::vector<CollisionShape*>{&one, &two});
    sim.AddVehicle(&car);
    MagneticFieldForceCalculator calculator(&sim.GetCollisionManager());
    calculator.Calculate(*sim.GetCollisionManager().MagneticFieldBVH, car);
    EXPECT_TRUE(calculator.InField);
    // Each field adds the car's 20 times its own scale: 20 * 1 + 20 * 0.5 = 30, downwards.
    EXPECT_NEAR(calculator.Acceleration.y, -30.0f, 1e-4f);

    const Vector3 before = car.Body->Velocity;
    sim.Step();
    EXPECT_TRUE(car.InField);
    EXPECT_EQ(car.Body->Velocity, before) << "no damping and no force asked for";

    car.Mode = VehicleSimulationModes::Ghost;
    // The step before left this true. It is cleared by hand because the car is still within the
    // field, so a query would set it again.
    car.InField = false;
    sim.Step();
    EXPECT_FALSE(car.InField) << "a ghost is never queried";
    EXPECT_THROW(MagneticFieldForceCalculator(nullptr), std::invalid_argument);
}

TEST_F(MagneticFields, SwitchesDrawThePullAndTheGravityDamping) {
    const auto road = Road();
    auto [v, t] = Grid(40, 4);
    auto& ground = Ground(v, t);
    auto& field = Field(road);
    // Gravity tilted off the pull, so that part of it is damped and the damping line has a length.
    auto& car = Car({1, 2, 1});
    // The length is the square root of 90, about 9.487, of which 9 points along the pull. The
    // remaining 0.487 is what gets damped; with gravity straight down it would be 0 and the
    // damping line would have no length.
    car.GravityVector = {3, -9, 0};
    car.Settings.MagneticFieldGravityDamping = 0.5f;
    Step(car, {&ground}, {&field});
    EXPECT_TRUE(car.DebugLines.empty()) << "nothing drawn unless asked";

    car.Settings.DrawMagneticForce = car.Settings.DrawGravityDampForce = true;
    const Vector3 at = car.Body->GetTransform().Position(); // drawn before the bodies move
    Step(car, {&ground}, {&field});
    ASSERT_EQ(car.DebugLines.size(), 2u);
    // The damping line is added before the pull, and the checks rely on that order.
    const auto& damp = car.DebugLines[0];
    const auto& pull = car.DebugLines[1];
    EXPECT_EQ(damp.From, at);
    EXPECT_EQ(pull.From, at);
    EXPECT_EQ(pull.Color, Engine::Color::Red());
    // The pull points down at the road: |A| + |g| - g·n, a tenth of it drawn.
    const float g = car.GravityVector.Magnitude();
    // With these numbers the pull is 20 + 0.487 = 20.487, drawn 2.049 long.
    EXPECT_NEAR((pull.To - pull.From).y, -(20 + g - 9) * 0.1f, 1e-4f);
    // The damping cancels half of the gravity off the pull, against gravity.
    const Vector3 d = damp.To - damp.From;
    // 0.487 * 0.5 * 0.1 is about 0.024, far shorter than the pull line.
    EXPECT_NEAR(d.Magnitude(), (g - 9) * 0.5f * 0.1f, 1e-4f);
    EXPECT_LT(Vector3::Dot(d, car.GravityVector), 0.0f);
}

TEST_F(MagneticFields, TheRaceLeavesTheFieldHierarchyEmpty) {
    const auto road = Road();
    auto [v, t] = Grid(40, 4);
    auto& ground = Ground(v, t);
    auto& field = Field(road);
    auto& car = Car({1, 2, 1});
    // Set beforehand so that the step has to clear it. A car that is not a ghost gets a new answer
    // each step, even with no fields at all.
    car.InField = true;
    // The field is passed among the ground shapes and the list of fields is empty. Being in the
    // collision world alone gives no pull; only the field hierarchy does.
    EXPECT_NEAR(Step(car, {&ground, &field}, {}).y, 0.0f, 1e-6f);
    EXPECT_FALSE(car.InField);
}
