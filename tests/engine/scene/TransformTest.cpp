/*
 * Builds small hierarchies, changes one transform and checks what a descendant then reports. World
 * values are cached and rebuilt on reading, so the tests read between changes to fill the caches
 * and expose any that is not refreshed. Conversions are checked against matrices multiplied out by
 * hand, first within a tolerance and later bit for bit. The last test checks the pose stamp, which
 * other caches can compare to learn whether a world pose may have changed.
 */
#include "SceneFixture.h"

#include <cstdint>
#include <cstring>
#include <functional>

using namespace Engine;
using namespace Engine::Testing;

namespace {
class TransformTest : public SceneFixture {};

// Euler angles are in degrees, and the scale may differ by axis.
struct Pose {
    Vector3 Position;
    Vector3 Euler;
    Vector3 Scale;
};
} // namespace

TEST_F(TransformTest, ConversionsMatchTheComposedMatrixAndInvert) {
    const Pose cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
        {{-4, 0.5f, 7}, {30, 45, 10}, {2, 2, 2}},
        {{0, 10, 0}, {0, 0, 0}, {1, 3, 0.5f}},
    };
    // Every pose is tried as parent and as child, 16 pairs in all. The last pose as a parent of
    // the third stretches a rotated child unevenly, a shear that no single position, rotation and
    // scale can express.
    for (const Pose& parentPose : cases)
        for (const Pose& childPose : cases) {
            SceneObject& parent = SceneObject::Create("p");
            SceneObject& child = SceneObject::Create("c", &parent);
            Transform& p = parent.GetTransform();
            Transform& c = child.GetTransform();
            p.SetLocalPosition(parentPose.Position);
            p.SetLocalEulerAngles(parentPose.Euler);
            p.SetLocalScale(parentPose.Scale);
            c.SetLocalPosition(childPose.Position);
            c.SetLocalEulerAngles(childPose.Euler);
            c.SetLocalScale(childPose.Scale);

            Vector3 local{0.3f, -1.5f, 2};
            // The child's own matrix is applied first and the parent's to the result; the other
            // order would give a different point whenever rotation or scale is involved.
            Vector3 bruteForce = p.LocalToWorldMatrix().MultiplyPoint3x4(
                Matrix4x4::TRS(c.LocalPosition(), c.LocalRotation(), c.LocalScale()).MultiplyPoint3x4(local));
            EXPECT_TRUE(Near(c.TransformPoint(local), bruteForce));
            EXPECT_TRUE(Near(c.InverseTransformPoint(c.TransformPoint(local)), local));
            EXPECT_TRUE(Near(c.WorldToLocalMatrix().MultiplyPoint3x4(c.TransformPoint(local)), local));
            EXPECT_TRUE(Near(c.InverseTransformVector(c.TransformVector(local)), local));
            EXPECT_TRUE(Near(c.InverseTransformDirection(c.TransformDirection(local)), local));
            // A direction ignores scale, so its length must hold even under the pose with scale 2.
            EXPECT_NEAR(c.TransformDirection(local).Magnitude(), local.Magnitude(), 1e-4f);
            EXPECT_TRUE(Near(c.Position(), p.TransformPoint(childPose.Position)));
            // Destroying the parent takes the child with it, so the pairs don't pile up in the
            // scene.
            Object::DestroyImmediate(&parent);
        }
}

TEST_F(TransformTest, CachedWorldFollowsAnyChangeAbove) {
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b", &a);
    SceneObject& c = SceneObject::Create("c", &b);
    c.GetTransform().SetLocalPosition({0, 0, 1});
    // This read fills the caches. Without it, and the reads after each step below, a change that
    // failed to mark them stale would go unseen.
    EXPECT_TRUE(Near(c.GetTransform().Position(), {0, 0, 1}));

    a.GetTransform().SetLocalPosition({5, 0, 0});
    EXPECT_TRUE(Near(c.GetTransform().Position(), {5, 0, 1}));
    // A quarter turn about Y takes the child's offset (0, 0, 1) to (1, 0, 0), and the root adds
    // its (5, 0, 0), giving (6, 0, 0).
    b.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near(c.GetTransform().Position(), {6, 0, 0}));
    EXPECT_TRUE(Near(c.GetTransform().Forward(), {1, 0, 0}));

    SceneObject& d = SceneObject::Create("d");
    d.GetTransform().SetLocalPosition({0, 100, 0});
    // With false the local values are kept, so the turned offset (1, 0, 0) is now added to the new
    // parent's (0, 100, 0).
    b.SetParent(&d, false);
    EXPECT_TRUE(Near(c.GetTransform().Position(), {1, 100, 0})) << "a reparented subtree sees its new parent";
}

// The world matrix, rotation and inverse are rebuilt apart, each when first asked for: one read
// alone must not leave the others, or a descendant's, holding a pose from before a change above.
TEST_F(TransformTest, EachCacheFollowsChangesWhicheverWasReadFirst) {
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b", &a);
    SceneObject& c = SceneObject::Create("c", &b);
    Transform& ct = c.GetTransform();
    ct.SetLocalPosition({0, 0, 1});
    const Vector3 local{0, 0, 2};

    EXPECT_TRUE(Near(ct.Forward(), {0, 0, 1})); // the rotation only
    // At this point only the rotation has been read. The turn has to reach the position as well,
    // although the matrix has not been asked for since the setup.
    a.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near(ct.Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(ct.Position(), {1, 0, 0}));

    EXPECT_TRUE(Near(ct.Position(), {1, 0, 0})); // the matrix only
    // The root turns about Y, which leaves an offset along Y as it is, so the position goes from
    // (1, 0, 0) to (1, 3, 0).
    b.GetTransform().SetLocalPosition({0, 3, 0});
    EXPECT_TRUE(Near(ct.Position(), {1, 3, 0}));
    EXPECT_TRUE(Near(ct.WorldToLocalMatrix().MultiplyPoint3x4(ct.TransformPoint(local)), local));

    EXPECT_TRUE(Near(ct.WorldToLocalMatrix().MultiplyPoint3x4({1, 3, 0}), {0, 0, 0})); // the inverse only
    a.GetTransform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
    // The inverse is asked for first after the change, before anything else has refreshed the
    // pose. The half turn puts the object at (0, 3, -1), which must map back to its origin.
    EXPECT_TRUE(Near(ct.WorldToLocalMatrix().MultiplyPoint3x4({0, 3, -1}), {0, 0, 0}));
    EXPECT_TRUE(Near(ct.Forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(ct.Position(), {0, 3, -1}));
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseWhenAsked) {
    SceneObject& from = SceneObject::Create("from");
    from.GetTransform().SetLocalPosition({1, 2, 3});
    from.GetTransform().SetLocalEulerAngles({0, 30, 0});
    SceneObject& to = SceneObject::Create("to");
    to.GetTransform().SetLocalPosition({-5, 0, 0});
    to.GetTransform().SetLocalEulerAngles({10, 0, 20});
    // The scale is the same on all axes, so the world pose can be kept without shear. The mover's
    // local scale has to become 1 / 2 = 0.5 to make up for it.
    to.GetTransform().SetLocalScale({2, 2, 2});

    SceneObject& mover = SceneObject::Create("mover", &from);
    Transform& t = mover.GetTransform();
    t.SetLocalPosition({0, 1, 0});
    t.SetLocalEulerAngles({0, 0, 45});
    // The world values are copied before the move, because the transform reports them afresh
    // afterwards.
    Vector3 position = t.Position();
    Quaternion rotation = t.Rotation();
    Vector3 scale = t.LossyScale();

    mover.SetParent(&to);
    EXPECT_TRUE(Near(t.Position(), position));
    EXPECT_TRUE(t.Rotation() == rotation);
    EXPECT_TRUE(Near(t.LossyScale(), scale));

    // Back under a parent of scale 1 without keeping the world pose, the mover stays at half size,
    // which shows that the local values were not touched.
    mover.SetParent(&from, false);
    EXPECT_TRUE(Near(t.LocalScale(), {0.5f, 0.5f, 0.5f}))
        << "local values kept as they were under the last parent";
}

TEST_F(TransformTest, ZeroScaleInvertsToZeroNotNaN) {
    SceneObject& flat = SceneObject::Create("flat");
    // The inverse would divide by zero along Y. It must give 0 there instead, so (1, 1, 1) maps to
    // (1, 0, 1) and the plane's lost axis doesn't spread NaN into the others.
    flat.GetTransform().SetLocalScale({1, 0, 1});
    Vector3 local = flat.GetTransform().InverseTransformPoint({1, 1, 1});
    EXPECT_TRUE(Near(local, {1, 0, 1}));
    EXPECT_FALSE(std::isnan(flat.GetTransform().WorldToLocalMatrix()(1, 1)));
}

// A position read while the world matrix is stale is worked out on its own; it must be the very
// value the matrix then holds, and the matrix must be built from the local pose as it is now, even
// when only a parent moved in between or a reparenting rewrote the local scale.
TEST_F(TransformTest, PositionAndMatrixAgreeBitForBitAfterEveryKindOfChange) {
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b", &a);
    SceneObject& c = SceneObject::Create("c", &b);
    SceneObject& other = SceneObject::Create("other");
    other.GetTransform().SetLocalScale({0.3f, 1.7f, 0.9f});
    other.GetTransform().SetLocalEulerAngles({12, 71, -33});
    Transform& ct = c.GetTransform();
    // Comparing bytes is stricter than comparing values: 0 and -0 are equal as floats but differ
    // here.
    const auto same = [](Vector3 x, Vector3 y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    // Takes the parent's matrix and the local pose but does not ask the transform for its own
    // matrix, so it can be called without refreshing what is under test.
    const auto composed = [](const Transform& t) {
        const Matrix4x4 local = Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
        return t.Parent() ? t.Parent()->LocalToWorldMatrix() * local : local;
    };
    // The order matters, as each change starts from the pose that the last one left. After c moves
    // under the unevenly scaled other, its former parents no longer affect it, and the last change
    // leaves it without a parent.
    const std::function<void()> changes[] = {
        [&] {
            ct.SetLocalPosition({0.1f, -2.7f, 1.3f});
        },
        [&] {
            a.GetTransform().SetLocalPosition({100.37f, -0.0f, 7.77f});
        },
        [&] {
            b.GetTransform().SetLocalEulerAngles({33, 17, 251});
        },
        [&] {
            a.GetTransform().SetLocalScale({1.5f, 0.25f, 3});
        },
        [&] {
            ct.SetLocalEulerAngles({-10, 200, 5});
        },
        [&] {
            a.GetTransform().SetLocalEulerAngles({1, 2, 3});
        },
        [&] {
            ct.SetLocalScale({2, 0.5f, 1});
        },
        [&] { c.SetParent(&other, true); },
        [&] {
            other.GetTransform().SetLocalPosition({-3, 4, 5});
        },
        [&] { c.SetParent(nullptr, true); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        // Must come before any request for this transform's matrix, or the position would be taken
        // from a fresh matrix and the separate calculation would go untested.
        const Vector3 early = ct.Position();
        const Matrix4x4 expected = composed(ct);
        EXPECT_EQ(std::memcmp(&ct.LocalToWorldMatrix(), &expected, sizeof expected), 0) << "change " << i;
        EXPECT_TRUE(same(early, ct.LocalToWorldMatrix().GetPosition())) << "change " << i;
        // Read again now that the matrix is built, so the position has to be the same whichever
        // way it was obtained.
        EXPECT_TRUE(same(ct.Position(), early)) << "change " << i;
    }
}

// Caches of things worked out from a world pose are kept while its stamp stands: the stamp must
// move with every change that reaches the pose, from above or on the object itself, and may
// stand only while the pose does.
TEST_F(TransformTest, PoseStampMovesWithEveryChangeThatReachesThePose) {
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b", &a);
    SceneObject& c = SceneObject::Create("c", &b);
    // Hangs beside b under the same root, so it shares an ancestor with c but is not above it, and
    // moving it must leave the stamp alone.
    SceneObject& aside = SceneObject::Create("aside", &a);
    SceneObject& other = SceneObject::Create("other");
    Transform& ct = c.GetTransform();
    struct Change {
        const char* What;
        std::function<void()> Do;
        bool Moves;
    };
    // The changes build on one another, so the new parent comes last, after the steps that rely on
    // a being above c. That step keeps the world pose, yet the stamp must still move.
    const Change changes[] = {
        {"a read", [&] { (void)ct.LocalToWorldMatrix(); }, false},
        {"a sibling above moves",
         [&] {
             aside.GetTransform().SetLocalPosition({1, 0, 0});
         },
         false},
        {"an unrelated object moves",
         [&] {
             other.GetTransform().SetLocalPosition({0, 1, 0});
         },
         false},
        {"its own position",
         [&] {
             ct.SetLocalPosition({0, 0, 1});
         },
         true},
        {"its own rotation",
         [&] {
             ct.SetLocalEulerAngles({0, 30, 0});
         },
         true},
        {"its own scale",
         [&] {
             ct.SetLocalScale({2, 2, 2});
         },
         true},
        {"the parent turns",
         [&] {
             b.GetTransform().SetLocalEulerAngles({10, 0, 0});
         },
         true},
        {"the root moves",
         [&] {
             a.GetTransform().SetPositionAndRotation({3, 0, 0}, Quaternion::Identity());
         },
         true},
        {"a new parent", [&] { b.SetParent(&other, true); }, true},
    };
    for (const Change& change : changes) {
        (void)ct.Rotation();
        // The rotation has just been read, so the stamp is taken from a pose in use, as a cache
        // would take it. The matrix may still be unbuilt, and building it, as "a read" does, must
        // not count as a change.
        const uint64_t before = ct.PoseStamp();
        change.Do();
        // Only whether the stamp differs is checked, so nothing here relies on its size or on the
        // direction it moves in.
        EXPECT_EQ(ct.PoseStamp() != before, change.Moves) << change.What;
    }
}
