// The oriented box against triangle test, checked on a hand case and on random dips.
#include "physics/contacts/CollisionManifold.h"
#include "physics/geometry/Collisions.h"
#include "physics/geometry/Triangle.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <random>

using namespace Tandor;
using Engine::Vector3;

namespace {
// Size is the full edge length, so the box reaches from -1 to 1 on each axis when it is not moved,
// and its top face lies at y = 1.
BoxCollider UnitBox(Vector3 position = {}, Engine::Quaternion rotation = Engine::Quaternion::Identity()) {
    BoxCollider box;
    box.Size = {2, 2, 2};
    box.LocalToWorld = Engine::Matrix4x4::TRS(position, rotation, Vector3::One());
    return box;
}
} // namespace

TEST(BoxTriangle, TriangleFaceInsideTheTopFace) {
    // Wound clockwise seen from above, so its normal points down into the box.
    const Vector3 a{-0.3f, 0.9f, -0.2f}, b{0.3f, 0.9f, -0.2f}, c{0, 0.9f, 0.3f};
    MinSeparationInfo info;
    ASSERT_TRUE(Collisions::CalculateMinimumSeparation(UnitBox(), a, b, c, info));
    EXPECT_EQ(info.FeatureIndex, 0) << "the box's y axis ties and, tested later, does not replace it";
    // The triangle lies at y = 0.9 and the top face at 1, which gives 1 - 0.9 = 0.1.
    EXPECT_NEAR(info.Distance, 0.1f, 1e-5f);
    CollisionManifold manifold(32);
    Collisions::GenerateContacts(UnitBox(), a, b, c, info, manifold);
    ASSERT_EQ(manifold.ContactCount(), 3);
    for (const Contact& contact : manifold.Contacts()) {
        // The contact points lie on the box's top face and not in the triangle's plane, and the
        // depth is negative for an overlap.
        EXPECT_NEAR(contact.Point.y, 1.0f, 1e-5f);
        EXPECT_NEAR(contact.Depth, -0.1f, 1e-5f);
        EXPECT_EQ(contact.Normal, Vector3(0, -1, 0));
    }
}

TEST(BoxTriangle, BoxFaceContactsAgreeWithTheDeepestCorner) {
    // Random upright triangles dipping one corner into the box's top face: when the box face is
    // the reference, the deepest contact must be that corner, inside the face and below it.
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> dip(0.02f, 0.3f), spot(-0.6f, 0.6f), turn(0, 360),
        spread(0.6f, 1.5f);
    // Counts the cases that reach the checks, since the loop skips those where another feature is
    // the reference.
    int boxFaceCases = 0;
    for (int i = 0; i < 300; ++i) {
        // The apex ends up d below the top face: a dip of 0.3 puts it at y = 0.7.
        const float d = dip(rng);
        const Vector3 apex{spot(rng), 1 - d, spot(rng)};
        const Vector3 across = Engine::Quaternion::Euler(0, turn(rng), 0) * Vector3(1, 0, 0) * spread(rng);
        // The other two corners lie 2.5 above the apex, so at y = 3.2 or higher. That is above the
        // box, and the apex is the only corner inside it.
        const Vector3 v2 = apex + across + Vector3(0, 2.5f, 0), v3 = apex - across + Vector3(0, 2.5f, 0);
        const BoxCollider box = UnitBox();
        MinSeparationInfo info;
        ASSERT_TRUE(Collisions::CalculateMinimumSeparation(box, apex, v2, v3, info)) << i;
        if (info.ReferenceFeature() != MinSeparationInfo::CollisionFeatureTypes::BoxFace) continue;
        ++boxFaceCases;
        std::array<Contact, 32> contacts;
        int count = 0;
        ASSERT_TRUE(Collisions::TestBoxAgainstTriangle(box, apex, v2, v3, contacts, count));
        ASSERT_GT(count, 0) << "case " << i;
        // Depths are negative, so the smallest is the deepest. Starting from 0 means that only a
        // real overlap can lower it.
        float deepest = 0;
        for (int k = 0; k < count; ++k) {
            const Contact& c = contacts[static_cast<size_t>(k)];
            // The contacts must stay within the top face, even where the triangle's sides spread
            // past the edge of the box.
            EXPECT_LE(std::fabs(c.Point.x), 1 + 1e-4f);
            EXPECT_LE(std::fabs(c.Point.z), 1 + 1e-4f);
            EXPECT_LE(c.Point.y, 1 + 1e-5f);
            EXPECT_EQ(c.Normal, Vector3(0, -1, 0));
            deepest = std::min(deepest, c.Depth);
        }
        EXPECT_NEAR(deepest, -d, 1e-4f) << "case " << i;
    }
    // If the reference feature were hardly ever a box face, the loop would pass without checking
    // anything. More than a third of the 300 cases must get through.
    EXPECT_GT(boxFaceCases, 100);
}

TEST(BoxTriangle, SeparatedAndFullCases) {
    // The triangle lies at y = 1.5, half a unit above the top face, so no contact may be written
    // and the count stays 0.
    const Vector3 a{-0.3f, 1.5f, -0.2f}, b{0, 1.5f, 0.3f}, c{0.3f, 1.5f, -0.2f};
    std::array<Contact, 32> contacts;
    int count = 0;
    EXPECT_FALSE(Collisions::TestBoxAgainstTriangle(UnitBox(), a, b, c, contacts, count));
    EXPECT_EQ(count, 0);
    // A turned box still works in its own space.
    const Vector3 lowered[] = {{-0.3f, 0.9f, -0.2f}, {0.3f, 0.9f, -0.2f}, {0, 0.9f, 0.3f}};
    // The array has room for two contacts, while the same triangle gives three against the
    // unturned box. A full array must not make the test report a miss.
    std::array<Contact, 2> small;
    count = 0;
    ASSERT_TRUE(Collisions::TestBoxAgainstTriangle(UnitBox({}, Engine::Quaternion::Euler(0, 30, 0)),
                                                   lowered[0], lowered[1], lowered[2], small, count));
    EXPECT_EQ(count, 2) << "the rest dropped when the array is full";
}

TEST(BoxTriangle, LineAndTriangleHelpers) {
    // The points start at one, so finding zero afterwards shows that the failed call wrote them.
    Vector3 p1{1, 1, 1}, p2{1, 1, 1};
    // The directions (1, 0, 0) and (2, 0, 0) are parallel, so there is no single pair of closest
    // points.
    EXPECT_FALSE(Collisions::ClosestPointsOnTwoLines({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, p1, p2));
    EXPECT_EQ(p1, Vector3::Zero());
    EXPECT_EQ(p2, Vector3::Zero());
    std::vector<std::string> errors;
    auto id = Engine::Log::AddCallback([&](const Engine::LogEntry& e) { errors.emplace_back(e.Message); });
    const Triangle t{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Valid indices are 0 to 2. Index 3 gives a zero vector and logs an error, and does not read
    // past the corners.
    EXPECT_EQ(t[3], Vector3::Zero());
    // The callback refers to the local errors vector, so it has to be removed before that goes out
    // of scope.
    Engine::Log::RemoveCallback(id);
    EXPECT_EQ(errors, std::vector<std::string>{"Invalid vertex index"});
    // The shared edge is listed from the other end here, so the order of its corners must not
    // matter.
    EXPECT_TRUE(t.SharesEdge({{1, 0, 0}, {0, 0, 0}, {5, 5, 5}}));
    // Only the corner (1, 0, 0) is shared, and one common corner is not an edge.
    EXPECT_FALSE(t.SharesEdge({{1, 0, 0}, {9, 0, 0}, {5, 5, 5}}));
}
