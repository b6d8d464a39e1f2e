/*
 * Maps catalogue assets to path text and back; reading goes through Find, and Resolve adds the
 * error and the assignment.
 */
#include "engine/scene/ResourcesReferences.h"

#include "engine/scene/Resources.h"

namespace Engine {

ResourcesReferences& ResourcesReferences::Instance() {
    static ResourcesReferences references;
    return references;
}

std::string ResourcesReferences::NameOf(const Object& target) {
    auto* asset = dynamic_cast<const Asset*>(&target);
    return asset && !asset->Path.empty() ? asset->Path : target.Name;
}

Object* ResourcesReferences::Find(std::string_view name, const ReferenceType& type) {
    Asset* asset = Resources::LoadAsset(name);
    // An asset of the wrong type gives null like a missing one, so Resolve reports both the same
    // way.
    return asset && type.Accepts(asset) ? asset : nullptr;
}

void ResourcesReferences::Resolve(void* handle, const ReferenceType& type, const ContentNode& node,
                                  const std::string&) {
    Object* target = Find(node.Text, type);
    // The message drops the prefix's 13 characters: "reference to Mesh" becomes "no Mesh in the
    // catalogue at" and the path.
    if (!target)
        throw node.Error("no " + type.Name.substr(std::string_view("reference to ").size()) +
                         " in the catalogue at " + node.Text);
    type.Set(handle, target);
}

} // namespace Engine
