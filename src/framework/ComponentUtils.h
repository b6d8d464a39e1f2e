/// Small helpers over scene objects that the framework's views and players share.
#pragma once

#include "engine/scene/SceneObject.h"

#include <string>

namespace Vantle {

class ComponentUtils {
public:
    /// The object's component of type T, or a new one when it has none.
    template <class T>
    static T& GetOrAddComponent(Engine::SceneObject& sceneObject) {
        if (T* existing = sceneObject.GetComponent<T>()) return *existing;
        return sceneObject.AddComponent<T>();
    }

    /// "/" and the names from the root down to `current`, joined by "/": "/A/B".
    static std::string GetPath(const Engine::Transform& current);
};

} // namespace Vantle
