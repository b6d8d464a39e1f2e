/*
 * Builds an object's path by collecting it and its parents upwards, then joining the names in
 * reverse so that the root comes first.
 */
#include "framework/ComponentUtils.h"

#include <vector>

namespace Vantle {

std::string ComponentUtils::GetPath(const Engine::Transform& current) {
    std::vector<const Engine::SceneObject*> chain;
    for (const Engine::SceneObject* o = &current.GetSceneObject(); o != nullptr; o = o->Parent())
        chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += '/';
        path += (*it)->Name;
    }
    return path;
}

} // namespace Vantle
