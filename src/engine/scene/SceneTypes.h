/// Registers the scene layer's own component types by name, for content and baked scenes.
#pragma once

namespace Engine {

/// Safe to call more than once.
void RegisterSceneTypes();

} // namespace Engine
