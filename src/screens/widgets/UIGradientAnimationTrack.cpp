/*
 * Lets a UI animation track write one entry of an image's gradient. Bind looks up the image on the
 * bound object and gives the mixer a shared binding, which remembers the entry's colour at that
 * moment as the default and passes each later colour straight to the image.
 */
#include "screens/widgets/UIGradientAnimationTrack.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"

namespace Tandor {

// The default is read once, here, so the binding has to be made before anything animates the
// entry.
UIGradientAnimationTrack::UIGradientTrackBinding::UIGradientTrackBinding(Engine::UIImage& image,
                                                                         UIGradientColorChannel channel)
    : mImage(&image), mGradientColorChannel(channel), mDefaultColor(image.Gradient[size_t(channel)]) {}

void UIGradientAnimationTrack::UIGradientTrackBinding::TargetColor(Engine::Color color) {
    // The channel's value is the index into the gradient, so the enum must stay at 0 to 3.
    if (mImage) mImage->Gradient[size_t(mGradientColorChannel)] = color;
}

void UIGradientAnimationTrack::Bind(Vantle::UIAnimation::TrackMixerBinding& binding,
                                    Engine::SceneObject& bindingObject, Engine::PlayableDirector&) {
    auto* image = bindingObject.GetComponent<Engine::UIImage>();
    // An image drawn without its gradient would not show the change: nothing is bound then.
    if (!image || !image->UseGradient) return;
    binding.ColorBinding = std::make_shared<UIGradientTrackBinding>(*image, _gradientColorChannel);
}

void UIGradientAnimationTrack::Describe(Engine::FieldTable<UIGradientAnimationTrack>& fields) {
    fields.Base<Engine::TrackAsset>();
    fields.Add("_gradientColorChannel", &UIGradientAnimationTrack::_gradientColorChannel);
}

void DescribeEnum(Engine::EnumTable<UIGradientAnimationTrack::UIGradientColorChannel>& values) {
    using C = UIGradientAnimationTrack::UIGradientColorChannel;
    values.Add("One", C::One);
    values.Add("Two", C::Two);
    values.Add("Three", C::Three);
    values.Add("Four", C::Four);
}

} // namespace Tandor
