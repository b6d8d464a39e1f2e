/// Registers the game-data types, so that content can name them.
#pragma once

namespace Tandor {

void RegisterGamedataTypes();

} // namespace Tandor
