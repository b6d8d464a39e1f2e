/// A clip's reference to an object that the playing director supplies by name, with a fallback of its own.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "engine/timeline/PlayableGraph.h"

#include <string>

namespace Engine {

template <class T>
struct ExposedReference {
    std::string Name;  ///< Looked up among the director's named references; empty uses Default alone.
    Handle<T> Default; ///< Used when the director has nothing of type T under Name.

    T* Resolve(const PlayableGraph& graph) const {
        if (!Name.empty())
            if (T* found = dynamic_cast<T*>(graph.Resolve(Name))) return found;
        return Default.TryGet();
    }

    static void Describe(FieldTable<ExposedReference>& fields) {
        fields.Add("Name", &ExposedReference::Name);
        if constexpr (FieldDetail::WeakHandle<Handle<T>>) fields.Add("Default", &ExposedReference::Default);
    }
};

} // namespace Engine
