/// The tutorial's screens around its races show the track from its cutscene camera, when the
/// track has one, until a race puts the chase camera back.
#pragma once

namespace Tandor {

class RaceComponents;

/// Makes the race's cutscene camera the one shown; nothing happens without a race or a cutscene
/// camera, or when it already shows.
void ShowTrackCutscene(RaceComponents* race);

} // namespace Tandor
