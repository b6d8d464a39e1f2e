/*
 * Checks that an Animator poses the objects under it from a clip's curves. The helper builds a
 * clip whose curves name child objects by path; the test plays it on a parent object, then moves
 * it on with the static TickAll and reads the child's transform back. The animator holds a raw
 * clip pointer while the test keeps ownership, so the test can also destroy the clip in mid-play.
 */
#include "TimelineFixture.h"

#include "engine/scene/Transform.h"
#include "engine/timeline/Animator.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

using AnimatorTest = TimelineTesting::TimelineFixture;

/// A 2-second clip that slides a child "Needle" from x = 0 to 10 and turns it to 90 degrees about z.
std::unique_ptr<AnimationClip> NeedleClip() {
    auto clip = std::make_unique<AnimationClip>("Sweep");
    clip->Curves.push_back(
        {"Needle", AnimationClip::Properties::PositionX, AnimationCurve::Linear(0, 0, 2, 10)});
    clip->Curves.push_back(
        {"Needle", AnimationClip::Properties::RotationZ, AnimationCurve::Linear(0, 0, 2, 90)});
    // The test creates no object at this path, so Play must still succeed with a curve that has no
    // target.
    clip->Curves.push_back(
        {"Missing/Child", AnimationClip::Properties::ScaleX, AnimationCurve::Linear(0, 1, 2, 2)});
    return clip;
}

} // namespace

TEST_F(AnimatorTest, ScrubbingByNormalisedTimePosesAtOnceAndHoldsAtSpeedZero) {
    auto clip = NeedleClip();
    SceneObject& gauge = SceneObject::Create("Gauge");
    Transform& needle = SceneObject::Create("Needle", &gauge).GetTransform();
    needle.SetLocalPosition({0, 5, 0});
    auto& animator = gauge.AddComponent<Animator>();
    animator.Clips.push_back(clip.get());
    animator.Speed = 0;

    // 0.25 of the 2 s clip is 0.5 s, giving x = 2.5 and z = 22.5. No tick comes before the checks,
    // so Play itself must write the pose.
    ASSERT_TRUE(animator.Play("Sweep", 0, 0.25f));
    EXPECT_NEAR(needle.LocalPosition().x, 2.5f, 1e-5f);
    EXPECT_NEAR(needle.LocalPosition().y, 5.0f, 1e-5f); // undriven values stay
    EXPECT_NEAR(needle.LocalEulerAngles().z, 22.5f, 1e-3f);
    Animator::TickAll(1.0);
    EXPECT_NEAR(needle.LocalPosition().x, 2.5f, 1e-5f);

    animator.Speed = 1;
    // Time resumes from the scrubbed 0.5 s: one more second makes 1.5 s, so x = 10 * 1.5 / 2 =
    // 7.5.
    Animator::TickAll(1.0);
    EXPECT_NEAR(needle.LocalPosition().x, 7.5f, 1e-5f);
    Animator::TickAll(5.0); // holds the end
    EXPECT_NEAR(needle.LocalPosition().x, 10.0f, 1e-5f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);

    EXPECT_FALSE(animator.Play("Unknown"));
    EXPECT_FALSE(animator.Play("Sweep", 1, 0));
    EXPECT_EQ(animator.CurrentClip(), clip.get());
    clip.reset(); // a destroyed clip is simply not played
    Animator::TickAll(1.0);
    EXPECT_EQ(animator.CurrentClip(), nullptr);
}
