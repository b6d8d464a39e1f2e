#include "screens/race/RewardStacker.h"

#include "engine/core/TimeSpan.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/PlayablesController.h"
#include "screens/widgets/LocalisedText.h"
#include "screens/widgets/TimeText.h"

#include <algorithm>
#include <array>

namespace Tandor {

namespace {

void ShowTime(const Engine::Handle<TimeText>& text, int milliseconds) {
    if (text) text->SetTime(Engine::TimeSpan::FromMilliseconds(std::max(milliseconds, 0)));
}

int At(std::span<const int> values, size_t index) {
    return index < values.size() ? values[index] : 0;
}

} // namespace

void RewardStackerPanel::Setup(int medalTime, int pointsValue, int playerTime) {
    if (_pointsText) _pointsText->SetParameter(static_cast<float>(pointsValue), 0);
    ShowTime(_timeText, medalTime);
    bool reached = playerTime >= 1 && medalTime >= playerTime;
    if (_playablesController) _playablesController->Play(reached ? CompletedAnimation : IdleAnimation);
}

void RewardStackerPanel::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Clip(IdleAnimation, "_playablesController").Clip(CompletedAnimation, "_playablesController");
}

void RewardStackerPanel::Describe(Engine::FieldTable<RewardStackerPanel>& fields) {
    fields.Add("_playablesController", &RewardStackerPanel::_playablesController);
    fields.Add("_pointsText", &RewardStackerPanel::_pointsText);
    fields.Add("_timeText", &RewardStackerPanel::_timeText);
}

void RewardStackerPlayerPanel::Setup(int personalBestTime) {
    // A track never raced has no best to show: an empty rung, not a zero time.
    if (personalBestTime < 1 && _timeText)
        _timeText->ShowNoTime();
    else
        ShowTime(_timeText, personalBestTime);
    if (_playablesController)
        _playablesController->Play(personalBestTime < 1 ? IdleAnimation : ActiveAnimation);
}

void RewardStackerPlayerPanel::DeclareContentNeeds(Vantle::ContentNeeds& needs) const {
    needs.Clip(IdleAnimation, "_playablesController").Clip(ActiveAnimation, "_playablesController");
}

void RewardStackerPlayerPanel::Describe(Engine::FieldTable<RewardStackerPlayerPanel>& fields) {
    fields.Add("_playablesController", &RewardStackerPlayerPanel::_playablesController);
    fields.Add("_timeText", &RewardStackerPlayerPanel::_timeText);
}

int RewardStacker::PlayerPosition(int personalBestTime, std::span<const int> times) {
    if (personalBestTime <= 0) return static_cast<int>(times.size());
    return static_cast<int>(
        std::count_if(times.begin(), times.end(), [&](int t) { return t < personalBestTime; }));
}

void RewardStacker::Setup(int legendTime, int personalBestTime, int qualifyingTime,
                          std::span<const int> medalTimes, std::span<const int> medalPoints) {
    int gold = At(medalTimes, 0), silver = At(medalTimes, 1), bronze = At(medalTimes, 2);
    if (_legendPanel) _legendPanel->Setup(legendTime, 0, personalBestTime);
    if (_goldPanel) _goldPanel->Setup(gold, At(medalPoints, 0), personalBestTime);
    if (_silverPanel) _silverPanel->Setup(silver, At(medalPoints, 1), personalBestTime);
    if (_bronzePanel) _bronzePanel->Setup(bronze, At(medalPoints, 2), personalBestTime);
    if (_qualifyPanel) _qualifyPanel->Setup(qualifyingTime, 0, personalBestTime);
    if (!_personalBestPanel) return;
    _personalBestPanel->Setup(personalBestTime);
    std::array<int, 5> times{legendTime, gold, qualifyingTime, silver, bronze};
    _personalBestPanel->GetSceneObject().SetSiblingIndex(PlayerPosition(personalBestTime, times));
}

void RewardStacker::Describe(Engine::FieldTable<RewardStacker>& fields) {
    fields.Add("_legendPanel", &RewardStacker::_legendPanel);
    fields.Add("_goldPanel", &RewardStacker::_goldPanel);
    fields.Add("_silverPanel", &RewardStacker::_silverPanel);
    fields.Add("_bronzePanel", &RewardStacker::_bronzePanel);
    fields.Add("_qualifyPanel", &RewardStacker::_qualifyPanel);
    fields.Add("_personalBestPanel", &RewardStacker::_personalBestPanel);
}

} // namespace Tandor
