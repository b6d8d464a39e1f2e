/// Where a race stands: counting down, running, or over (also before the first start).
#pragma once

namespace Tandor {

enum class RaceStage { Countdown = 0, Race = 1, GameOver = 2 };

} // namespace Tandor
