/// A UI animation track that drives one corner colour of an image's four-colour gradient, so that
/// a clip can warm one side of a card while the rest keeps its colour. Clips are the UI animation
/// track's own (their colour channel); an element without a gradient is left alone.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "framework/ui/animation/UIAnimationTrack.h"

namespace Engine {
class UIImage;
}

namespace Tandor {

class UIGradientAnimationTrack : public Vantle::UIAnimation::UIAnimationTrackBase {
public:
    /// The gradient's corners in its own order: bottom-left, top-left, top-right, bottom-right.
    enum class UIGradientColorChannel { One = 0, Two = 1, Three = 2, Four = 3 };

    /// Reads and writes the chosen corner; the colour it found there is the one blended back to.
    class UIGradientTrackBinding final : public Vantle::UIAnimation::IColorChannelBinding {
    public:
        UIGradientTrackBinding(Engine::UIImage& image, UIGradientColorChannel channel);
        Engine::Color DefaultColor() const override { return mDefaultColor; }
        void TargetColor(Engine::Color color) override;
        UIGradientColorChannel GradientColorChannel() const { return mGradientColorChannel; }

    private:
        Engine::Handle<Engine::UIImage> mImage;
        UIGradientColorChannel mGradientColorChannel;
        Engine::Color mDefaultColor;
    };

    UIGradientColorChannel _gradientColorChannel = UIGradientColorChannel::One;

    static void Describe(Engine::FieldTable<UIGradientAnimationTrack>& fields);

protected:
    void Bind(Vantle::UIAnimation::TrackMixerBinding& binding, Engine::SceneObject& bindingObject,
              Engine::PlayableDirector& director) override;
};

void DescribeEnum(Engine::EnumTable<UIGradientAnimationTrack::UIGradientColorChannel>& values);

} // namespace Tandor
