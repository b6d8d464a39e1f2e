#include "engine/scene/Scene.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

Scene::Scene(std::string name) : Object(std::move(name)) {}

Scene::~Scene() {
    while (!mRoots.empty())
        mRoots.pop_back();
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> roots;
    roots.reserve(mRoots.size());
    for (const auto& root : mRoots)
        if (!root->IsDestroyed()) roots.push_back(root.get());
    return roots;
}

void Scene::DestroyAllObjects() {
    // Hooks may add roots while others go; keep going until none is left.
    while (!mRoots.empty()) {
        SceneObject* root = mRoots.back().get();
        Object::DestroyImmediate(root);
        if (!mRoots.empty() && mRoots.back().get() == root) mRoots.pop_back();
    }
}

} // namespace Engine
