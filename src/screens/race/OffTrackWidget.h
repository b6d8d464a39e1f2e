/// The warning shown while the car is off the track, with the seconds left before it is put back.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIViewComponent.h"

namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class LocalisedText;

/// What the warning needs of the race.
class IOffTrackSource {
public:
    virtual ~IOffTrackSource() = default;
    virtual bool IsOffTrack() const = 0;
    virtual float OffTrackTimeRemaining() const = 0; ///< Seconds; may run below 0.
};

class OffTrackWidget : public Vantle::UIViewComponent {
public:
    static constexpr const char* OutStateAnimation = "State_Out";
    static constexpr const char* TransitionInAnimation = "Transition_In";
    static constexpr const char* TransitionOutAnimation = "Transition_Out";

    Engine::Handle<Vantle::PlayablesController> _playablesController;
    Engine::Handle<LocalisedText> _timeRemainingText;

    void Setup(const IOffTrackSource& behaviour);
    bool IsShowing() const { return mIsShowing; }

    static void Describe(Engine::FieldTable<OffTrackWidget>& fields);

protected:
    void ComponentUpdate() override;

private:
    void Play(const char* clip);

    const IOffTrackSource* mBehaviour = nullptr;
    bool mIsShowing = false;
};

} // namespace Tandor
