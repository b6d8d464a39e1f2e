/// Copies of scene object trees, templates and data assets, made through the field tables.
#pragma once
#include "engine/scene/Asset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace Engine {

/// A copy of `original` and everything below it, placed under `parent` (or as a root of the scene
/// that takes new objects). References that point inside the tree are remapped to the copies;
/// references to anything else, assets included, are shared. Creation hooks run once the whole
/// copy is made. Throws std::logic_error when a component's type is not registered.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

/// A new tree made from a template, under `parent` or as a root.
SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);

/// A copy of a data asset: its fields copied, references to other assets shared. The copy is
/// enabled (`OnEnable`) before it is returned and belongs to the caller.
std::unique_ptr<Asset> InstantiateAsset(const Asset& original);

template <class T>
requires std::is_base_of_v<Asset, T> &&
    (!std::is_same_v<T, Template>)std::unique_ptr<T> Instantiate(const T& original) {
    std::unique_ptr<Asset> copy = InstantiateAsset(original);
    return std::unique_ptr<T>(static_cast<T*>(copy.release()));
}

/// A template that rebuilds `root`'s tree: tools bake scenes this way.
std::unique_ptr<Template> CaptureTemplate(const SceneObject& root, std::string name = {});

} // namespace Engine
