// The gradient track: a clip's colour goes to the chosen corner of an image's gradient and back to
// what the corner held; an image drawn without its gradient is not touched.
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "framework/ui/animation/UIAnimationTimelineClip.h"
#include "screens/widgets/UIGradientAnimationTrack.h"

#include <gtest/gtest.h>

namespace Tandor {
namespace {

using namespace Vantle::UIAnimation;

// Builds one image with four blue corners and a timeline whose single red clip targets one of
// them. Tests may change the image first, then call At to show the timeline at a given moment.
class GradientTrack : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::FrameLoop::Reset();
        Element = &Engine::SceneObject::Create("Card");
        Element->AddComponent<Engine::RectTransform>();
        Image = &Element->AddComponent<Engine::UIImage>();
        Image->UseGradient = true;
        Image->Gradient = {Engine::Color{0, 0, 1, 1}, Engine::Color{0, 0, 1, 1}, Engine::Color{0, 0, 1, 1},
                           Engine::Color{0, 0, 1, 1}};
        Director = &Element->AddComponent<Engine::PlayableDirector>();
        Director->PlayOnAwake = false;
        Track = &Timeline.AddTrack<UIGradientAnimationTrack>("Card");
        // Channel Three is the corner at index 2 of the gradient array.
        Track->_gradientColorChannel = UIGradientAnimationTrack::UIGradientColorChannel::Three;
        // Longer than the clip, so that time 2 is still within the timeline but past the clip's
        // end at 1.
        Timeline.FixedDuration = 3;
        auto clip = std::make_unique<UIAnimationTimelineClip>();
        clip->Channels = Color;
        clip->ColorChannels = RGB;
        clip->Template._tint = {1, 0, 0, 1};
        Track->AddClip(0, 1, std::move(clip));
    }
    // Runs before the fixture's members are destroyed, so Timeline still exists while the frame
    // loop is reset.
    void TearDown() override { Engine::FrameLoop::Reset(); }
    void At(double time) {
        // Binds the track and sets the asset on the first call only; later calls just move the
        // time.
        if (!Director->GetAsset()) {
            Director->SetBinding(Track, Element);
            Director->SetAsset(&Timeline);
        }
        Director->SetTime(time);
        // Applies the timeline at the new time at once, with no frame to step.
        Director->Evaluate();
    }

    Engine::TimelineAsset Timeline;
    UIGradientAnimationTrack* Track = nullptr;
    Engine::SceneObject* Element = nullptr;
    Engine::UIImage* Image = nullptr;
    Engine::PlayableDirector* Director = nullptr;
};

TEST_F(GradientTrack, AClipColoursOnlyTheChosenCornerAndLeavingItRestoresIt) {
    At(0.5);
    EXPECT_FLOAT_EQ(Image->Gradient[2].r, 1);
    EXPECT_FLOAT_EQ(Image->Gradient[2].b, 0);
    for (size_t corner : {0u, 1u, 3u})
        EXPECT_FLOAT_EQ(Image->Gradient[corner].b, 1) << corner;
    // The red clip has no green, so a tint written by mistake would show here as 0.
    EXPECT_FLOAT_EQ(Image->TintColor.g, 1); // the image's own colour is not the track's
    // Past the clip, the corner must return to the blue it held before, not keep the red.
    At(2);
    EXPECT_FLOAT_EQ(Image->Gradient[2].r, 0);
    EXPECT_FLOAT_EQ(Image->Gradient[2].b, 1);
}

TEST_F(GradientTrack, AnImageWithoutItsGradientIsLeftAlone) {
    // Switched off before the first At, so the track meets the image without its gradient from the
    // start.
    Image->UseGradient = false;
    At(0.5);
    EXPECT_FLOAT_EQ(Image->Gradient[2].r, 0);
    EXPECT_FLOAT_EQ(Image->Gradient[2].b, 1);
}

} // namespace
} // namespace Tandor
