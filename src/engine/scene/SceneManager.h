/// The loaded scenes: which one is active, which objects outlive a load, and scene-wide
/// queries over every loaded scene in load order.
#pragma once

#include "engine/scene/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

class SceneManager {
public:
    /// The scene new objects go into. When nothing is loaded an empty "Untitled" scene is made.
    static Scene& GetActiveScene();
    static void SetActiveScene(Scene& scene);
    /// An empty scene, loaded alongside the others.
    static Scene& CreateScene(std::string name);
    static size_t SceneCount();
    /// In load order; the scene of kept objects is not among them.
    static Scene* GetSceneAt(size_t index);
    static Scene* GetSceneByName(std::string_view name);

    /// Moves a root object (or the root above it) into the scene that no single load unloads.
    static void KeepAcrossLoads(SceneObject& object);
    /// The scene of kept objects, made on first use.
    static Scene& KeptScene();

    /// Where `SceneObject::Create` puts a root: the scene being built, else the active one.
    static Scene& SceneForNewObjects();

    /// Unloads everything at once, hooks included; for shutdown and tests.
    static void Reset();

private:
    friend class SceneLoading;
    static void UnloadNow(Scene& scene);
};

} // namespace Engine
