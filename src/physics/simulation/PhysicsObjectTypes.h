/// The kinds of contact a car has, each with its own events.
#pragma once

namespace Tandor {

enum class PhysicsObjectTypes { Ground = 0, Wall = 1, BumpStop = 2, Count = 3 };

} // namespace Tandor
