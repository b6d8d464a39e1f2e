/// A tier's track list: one button per track in two rows of a horizontal scroll view.
#pragma once
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "framework/ui/UIView.h"
#include "gamedata/Globals.h"

#include <string>
#include <vector>

namespace Engine {
class ScrollRect;
class UISprite;
} // namespace Engine

namespace Tandor {

class TrackButton;

class TrackSelectView : public Vantle::UIView {
public:
    float _scrollSpeed = 10;
    Engine::Handle<Engine::ScrollRect> _scrollRect;
    std::vector<std::string> _trackButtonStates; ///< A button state-set name per tier index.
    std::vector<TrackButton*> mTrackButtons;     ///< By the track's index within its tier.
    Engine::TaskHandle mScrollToTargetRoutine;
    Engine::Event<std::string> OnTrackSelected;

    /// A track index without a button is logged and skipped.
    void Setup(int tierIndex, int trackIndex, const std::string& trackId, const std::string& trackName,
               Engine::UISprite* trackImage, Medal medal, int trackSkillRating, bool showTrackSkillRating,
               int unlockCurrencyCost, bool isLocked, bool hasRequiredCurrency, bool initialSetup);
    void ResetView();
    void ScrollToElement(const std::string& trackId);
    /// The scroll position that shows a button, 0 to 1: the buttons fill two rows.
    static float ScrollTargetFor(int buttonIndex, int buttonCount);
    void ToggleSkillRating(bool showSkillRating);

    static void Describe(Engine::FieldTable<TrackSelectView>& fields);

protected:
    void OnCreated() override;

private:
    std::vector<std::pair<TrackButton*, Engine::Event<std::string>::ListenerId>> mClickLinks;
};

} // namespace Tandor
