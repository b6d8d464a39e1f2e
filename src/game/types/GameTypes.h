/// Makes every type that content can name known by its name: the one list of the game's libraries
/// that the game and its tools both start from.
#pragma once

namespace Tandor {

/// Safe to call more than once. A library with content types adds its registration here.
void RegisterGameTypes();

} // namespace Tandor
