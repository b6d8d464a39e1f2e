/// Tasks that load scenes with activation held back until they are ready.
#pragma once

#include "engine/scene/Task.h"

#include <functional>
#include <string>
#include <vector>

namespace Tandor {

class SceneUtils {
public:
    /// True when a scene of that name is loaded.
    static bool SceneIsLoaded(const std::string& sceneName);
    /// Loads the scene (added to the open scenes, or replacing them), lets it activate once it
    /// is ready, and calls `onFinishAction` once it is loaded and active; not at all when the
    /// load failed (which is logged).
    static Engine::Task LoadSceneAsynchronously(std::string sceneName, bool additive,
                                                std::function<void()> onFinishAction = {});
    /// Starts every load additively at once, held back; then activates them one by one, in order,
    /// and calls `onLoadedAction` when all are in (not when any failed).
    static Engine::Task LoadScenesAsynchronously(std::vector<std::string> scenes,
                                                 std::function<void()> onLoadedAction = {});
};

} // namespace Tandor
