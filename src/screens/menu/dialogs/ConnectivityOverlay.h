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

    static void Describe(Engine::FieldTable<ConnectivityOverlay>& fields) {
        fields.Base<Vantle::UIView>();
        fields.Add("ConnectingAnimationName", &ConnectivityOverlay::ConnectingAnimationName);
        fields.Add("HoldAnimationName", &ConnectivityOverlay::HoldAnimationName);
        fields.Add("ErrorAnimationName", &ConnectivityOverlay::ErrorAnimationName);
        fields.Add("_errorText", &ConnectivityOverlay::_errorText);
    }

    /// Starts the connecting clip, stretched over `desiredDuration` seconds (above 0).
    void Begin(float desiredDuration);
    /// Stops the scrubbing and plays the error clip with an already localised text.
    void ShowError(const std::string& text);
    /// Ends the scrubbing, so that nothing more is played.
    void Finish() { mCurrentAnimationTime = mDesiredDuration; }
    /// True once the error clip has ended; a view without one holds its error for
    /// `FallbackErrorSeconds`, so that the text can be read.
    bool ClipFinished();

    float CurrentAnimationTime() const { return mCurrentAnimationTime; }
    float DesiredDuration() const { return mDesiredDuration; }

protected:
    void Update() override;

private:
    static constexpr float FallbackErrorSeconds = 2;

    float mDesiredDuration = 1;      ///< Seconds.
    float mAnimationDuration = 0;    ///< Seconds; the length of the connecting clip.
    float mCurrentAnimationTime = 1; ///< Seconds; at or past the desired duration nothing plays.
    bool mTimedError = false;        ///< The error has no clip and is held for a fixed time.
    float mErrorTime = 0;            ///< Seconds the clipless error has been shown.
};

} // namespace Tandor
