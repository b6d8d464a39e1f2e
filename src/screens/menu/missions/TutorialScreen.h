/// What an opener needs to know of a help screen before showing it by itself: which of the
/// player's tutorials it completes. The paged tutorials implement it.
#pragma once
#include "gamedata/player/PlayerData.h"

namespace Vantle {
class UIViewController;
}

namespace Tandor {

class ITutorialScreen {
public:
    virtual ~ITutorialScreen() = default;
    virtual PlayerData::Tutorials Tutorial() const = 0;
};

/// True when `screen` is a help screen whose tutorial the player has not completed yet.
bool TutorialPending(const Vantle::UIViewController* screen, const PlayerData& player);

} // namespace Tandor
