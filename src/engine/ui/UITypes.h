/// Makes the UI's components and assets known to content by name.
#pragma once

namespace Engine {

/// Registers every UI component type; safe to call more than once.
void RegisterUITypes();

} // namespace Engine
