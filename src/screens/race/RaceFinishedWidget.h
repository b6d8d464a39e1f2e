/// The banner on the results that tells the player the race session has ended, with the time
/// since; hidden while the session is still open.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class CountdownTimerText;

class RaceFinishedWidget : public Engine::Component {
public:
    static constexpr const char* HiddenAnimationName = "Hidden";
    static constexpr const char* SessionExpiredAnimation = "SessionExpired";

    Engine::Handle<CountdownTimerText> SessionRemainingTime;
    Engine::Handle<Vantle::PlayablesController> PlayablesController;

    void Hide();
    void SetExpired(Engine::DateTime sessionEndTime); ///< UTC.

    static void Describe(Engine::FieldTable<RaceFinishedWidget>& fields);
};

} // namespace Tandor
