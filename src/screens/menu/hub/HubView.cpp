#include "screens/menu/hub/HubView.h"

#include "screens/menu/dialogs/MenuStrings.h"

#include <algorithm>

namespace Tandor {

void HubView::Setup(int points, int pointsToNextLevel, int xpPerLevel, int level) {
    CurrentLevelFill =
        1.0f - std::clamp(float(pointsToNextLevel) / float(std::max(1, xpPerLevel)), 0.0f, 1.0f);
    if (_pointsText) _pointsText->SetParameter(float(points), 0);
    if (_pointsToNextLevelText) _pointsToNextLevelText->SetParameter(float(pointsToNextLevel), 0);
    if (_levelText) _levelText->SetParameter(float(level), 0);
    if (_progressBar) _progressBar->SetValue(CurrentLevelFill, false);
}

void HubView::ShowRank(float rating, int rank, int maximumRank) {
    if (_rankPercentageText) {
        _rankPercentageText->SetStringId(RatingStringId);
        _rankPercentageText->SetParameters({rating});
    }
    if (_rankText) {
        _rankText->SetStringId(RankXYStringId);
        _rankText->SetParameters({float(rank), float(maximumRank)});
    }
}

void HubView::ShowNoRank() {
    if (_rankPercentageText) _rankPercentageText->SetStringId(NAStringId);
    if (_rankText) _rankText->SetStringId(NAStringId);
}

void HubView::Describe(Engine::FieldTable<HubView>& fields) {
    fields.Base<Vantle::UIView>();
    fields.Add("InfoButton", &HubView::InfoButton);
    fields.Add("RaceButton", &HubView::RaceButton);
    fields.Add("LeaderboardButton", &HubView::LeaderboardButton);
    fields.Add("_pointsText", &HubView::_pointsText);
    fields.Add("_pointsToNextLevelText", &HubView::_pointsToNextLevelText);
    fields.Add("_levelText", &HubView::_levelText);
    fields.Add("_rankPercentageText", &HubView::_rankPercentageText);
    fields.Add("_rankText", &HubView::_rankText);
    fields.Add("_progressBar", &HubView::_progressBar);
}

} // namespace Tandor
