// What UI animation clips contribute and how the track's mixer blends them into an element.
#include "ScreenWorld.h"

#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "framework/ui/animation/UIAnimationTimelineClip.h"
#include "framework/ui/animation/UIAnimationTrack.h"

namespace Vantle::Testing {
namespace {

using namespace Vantle::UIAnimation;

Engine::AnimationCurve Line(float t0, float v0, float t1, float v1) {
    Engine::Keyframe a, b;
    a.Time = t0, a.Value = v0, b.Time = t1, b.Value = v1;
    a.OutTangent = b.InTangent = (v1 - v0) / (t1 - t0);
    return Engine::AnimationCurve({a, b});
}

TEST(UIAnimationClipTest, ChannelsAndDurationComeFromKeyedCurves) {
    UIAnimationClip clip;
    clip._curveBindings = {
        {"_scale.x", Line(0, 1, 0.3f, 2)}, {"_tint.a", Line(0, 0, 0.5f, 1)}, {"_size.x", {}}};
    EXPECT_EQ(clip.Channels(), unsigned(Color | Scale));
    EXPECT_EQ(clip.ColorChannels(), unsigned(A));
    EXPECT_FLOAT_EQ(clip.Duration(), 0.5f);
    clip._curveBindings.push_back({"_colorWeight", Line(0, 0, 1, 1)});
    EXPECT_EQ(clip.ColorChannels(), unsigned(RGB | A));
    EXPECT_TRUE(clip.Channels() & ColorWeight);
}

TEST(UIAnimationClipTest, AReferenceClipStretchesItsCurvesOverTheClip) {
    UIAnimationClip clip;
    clip._curveBindings = {{"_scale.x", Line(0, 0, 0.5f, 1)}};
    UIAnimationReferenceBehaviour b;
    b.SetClip(&clip);
    // Half-way through a clip of any length reads the curves half-way through theirs.
    EXPECT_NEAR(b.ProcessScale(1, 0.5f).x, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(b.ProcessScale(0.5f, 0.5f).y, 0.5f); // no curve: 1, times the weight
    UIAnimationReferenceTimelineClip empty;
    EXPECT_DOUBLE_EQ(*empty.NaturalDuration(), 0.25);
}

/// An element with a graphic, a canvas group and a rect transform, driven by one UI animation
/// track whose clips are evaluated by a real director.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Element = &Engine::SceneObject::Create("Element");
        Rect = &Element->AddComponent<Engine::RectTransform>();
        Image = &Element->AddComponent<Engine::UIImage>();
        Group = &Element->AddComponent<Engine::CanvasGroup>();
        Director = &Element->AddComponent<Engine::PlayableDirector>();
        Director->PlayOnAwake = false;
        Track = &Timeline.AddTrack<UIAnimationTrack>("Element");
        Timeline.FixedDuration = 4;
    }
    void TearDown() override { Engine::FrameLoop::Reset(); }
    /// An inline clip over [start, start + 1) that eases in over `ease` seconds.
    UIAnimationTimelineClip& Clip(double start, unsigned channels, double ease = 0) {
        auto clip = std::make_unique<UIAnimationTimelineClip>();
        clip->Channels = channels;
        clip->UseReferenceSize = true;
        clip->ReferenceSize = {200, 100};
        UIAnimationTimelineClip& ref = *clip;
        Track->AddClip(start, 1, std::move(clip)).EaseInDuration = ease;
        return ref;
    }
    void At(double time) {
        if (!Director->GetAsset()) {
            Director->SetBinding(Track, Element);
            Director->SetAsset(&Timeline);
        }
        Director->SetTime(time);
        Director->Evaluate();
    }
    Engine::Vector2 ElementScale() const {
        auto s = Element->GetTransform().LocalScale();
        return {s.x, s.y};
    }

    Engine::TimelineAsset Timeline;
    UIAnimationTrack* Track = nullptr;
    Engine::SceneObject* Element = nullptr;
    Engine::RectTransform* Rect = nullptr;
    Engine::UIImage* Image = nullptr;
    Engine::CanvasGroup* Group = nullptr;
    Engine::PlayableDirector* Director = nullptr;
};

TEST_F(Mixer, ScaleBlendsWithTheElementsOwnByWeight) {
    Clip(0, Scale, 1).Template._scale = {2, 2};
    At(0.5); // half-way through the ease: weight 0.5
    EXPECT_NEAR(ElementScale().x, 1.5f, 1e-4f);
    At(1.5); // no clip: back to the captured default
    EXPECT_NEAR(ElementScale().x, 1, 1e-6f);
}

TEST_F(Mixer, OffsetsAddToTheDefaultsInReferenceUnits) {
    Element->GetTransform().SetLocalEulerAngles({0, 0, 10});
    Rect->AnchoredPosition = {5, 5};
    auto& clip = Clip(0, Translation | Rotation | CanvasAlpha);
    clip.Template._translation = {0.5f, 0};
    clip.Template._rotation = 90;
    clip.Template._canvasAlpha = 0;
    At(0.5);
    EXPECT_NEAR(Rect->AnchoredPosition.x, 105, 1e-4f);
    EXPECT_NEAR(Element->GetTransform().LocalEulerAngles().z, 100, 1e-3f);
    EXPECT_NEAR(Group->Alpha, 0, 1e-6f);
    At(2);
    EXPECT_NEAR(Rect->AnchoredPosition.x, 5, 1e-4f);
    EXPECT_NEAR(Group->Alpha, 1, 1e-6f);
}

TEST_F(Mixer, ColourTintsByMaskAndColourWeightPullsTowardsTheTarget) {
    auto& red = Clip(0, Color, 1);
    red.ColorChannels = RGB;
    red.Template._tint = {1, 0, 0, 1};
    auto& pull = Clip(2, ColorWeight);
    pull.ColorChannels = RGB | A;
    pull.Template._colorWeight = 0.5f;
    pull.TargetColor = {0, 0, 0, 1};
    At(0.5); // red at weight 0.5 over a white default
    EXPECT_NEAR(Image->TintColor.r, 1, 1e-4f);
    EXPECT_NEAR(Image->TintColor.g, 0.5f, 1e-4f);
    EXPECT_NEAR(Image->TintColor.a, 1, 1e-4f);
    At(2.5); // half-way to black
    EXPECT_NEAR(Image->TintColor.r, 0.5f, 1e-4f);
    EXPECT_NEAR(Image->TintColor.g, 0.5f, 1e-4f);
    EXPECT_NEAR(Image->TintColor.a, 1, 1e-4f);
    At(3.5); // nothing drives it: the captured default
    EXPECT_NEAR(Image->TintColor.g, 1, 1e-4f);
}

} // namespace
} // namespace Vantle::Testing
