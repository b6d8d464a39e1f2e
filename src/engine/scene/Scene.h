/// One loaded scene: a name and its ordered root objects, which it owns.
#pragma once

#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

class Scene final : public Object {
public:
    ~Scene() override;

    /// False once the scene has been unloaded (it is then also destroyed).
    bool IsLoaded() const { return mLoaded; }
    size_t RootCount() const { return mRoots.size(); }
    /// The roots in order, skipping destroyed ones.
    std::vector<SceneObject*> GetRootObjects() const;

private:
    friend class SceneObject;
    friend class SceneManager;
    explicit Scene(std::string name);

    /// Runs the destruction hooks of every object and frees them.
    void DestroyAllObjects();
    /// Scenes go by unloading them through the scene manager.
    bool IsDestroyable() const override { return false; }

    std::vector<std::unique_ptr<SceneObject>> mRoots;
    bool mLoaded = true;
};

} // namespace Engine
