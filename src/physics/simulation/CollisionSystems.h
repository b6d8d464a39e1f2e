/// Which collision system a race uses.
#pragma once

namespace Tandor {

/// `EngineColliders`: the simulation only runs its handlers and steps the bodies.
/// `MarkCollision`: the game's own collision world, contact solver, wheel rays and magnetic pull.
enum class CollisionSystems { EngineColliders = 0, MarkCollision = 1 };

} // namespace Tandor
