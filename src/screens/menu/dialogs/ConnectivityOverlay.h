/// The "connecting" indicator's view: it stretches its connecting clip over the wait the caller
/// expects, then loops a hold clip, and can end on an error clip with a text.
#pragma once
#include "engine/scene/Handle.h"
#include "framework/ui/UIAnimatedView.h"
#include "screens/widgets/LocalisedText.h"

#include <string>

namespace Tandor {

class ConnectivityOverlay : public Vantle::UIAnimatedView {
public:
    std::string ConnectingAnimationName = "Connecting";
    std::string HoldAnimationName = "Hold";
    std::string ErrorAnimationName = "Error";
    Engine::Handle<LocalisedText> _errorText;

    /// Starts the connecting clip, stretched over `desiredDuration` seconds (above 0).
    void Begin(float desiredDuration);
    /// Stops the scrubbing and plays the error clip with an already localised text.
    void ShowError(const std::string& text);
    /// Ends the scrubbing, so that nothing more is played.
    void Finish() { mCurrentAnimationTime = mDesiredDuration; }
    /// True once the clip playing has ended.
    bool ClipFinished();

    float CurrentAnimationTime() const { return mCurrentAnimationTime; }
    float DesiredDuration() const { return mDesiredDuration; }

protected:
    void Update() override;

private:
    float mDesiredDuration = 1;      ///< Seconds.
    float mAnimationDuration = 0;    ///< Seconds; the length of the connecting clip.
    float mCurrentAnimationTime = 1; ///< Seconds; at or past the desired duration nothing plays.
};

} // namespace Tandor
