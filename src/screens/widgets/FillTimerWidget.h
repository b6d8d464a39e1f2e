/// A ring or bar that empties as a deadline approaches, with a countdown beside it and a look
/// that turns to caution, alert and expired as time runs out.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIViewComponent.h"

#include <string>

namespace Engine {
class UIImage;
}
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class CountdownTimerText;

class FillTimerWidget : public Vantle::UIViewComponent, public Vantle::IContentNeeds {
public:
    double _maximumDurationSeconds = 86400; ///< A full fill.
    double _warningRemainingSeconds = 3600;
    double _alertRemainingSeconds = 1800;
    Engine::Handle<Vantle::PlayablesController> _playablesController;
    Engine::Handle<CountdownTimerText> _timerText;
    Engine::Handle<Engine::UIImage> _proceduralImage;
    std::string IdleAnimationState = "State_Idle";
    std::string WarningAnimationState = "State_Caution";
    std::string AlertAnimationState = "State_Alert";
    std::string ExpiredAnimationState = "State_Expired";
    double UpdateSecondsInterval = 1;

    void Setup(Engine::DateTime expireDateTimeUTC);
    void UpdateAnimation(float secondsRemaining);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<FillTimerWidget>& fields);

protected:
    void ComponentUpdate() override;

private:
    double Remaining() const;

    double mLastUpdateSecondsRemaining = 0;
};

} // namespace Tandor
