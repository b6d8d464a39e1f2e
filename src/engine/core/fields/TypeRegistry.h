/// Maps type names to factories and field tables, so that content, baked scenes and owned
/// polymorphic members can name the type of an object.
#pragma once
#include "engine/core/fields/FieldTable.h"

#include <deque>
#include <shared_mutex>
#include <unordered_map>

namespace Engine {

template <class>
struct DependentObject {
    using Type = Object;
};

class TypeRegistry {
public:
    struct Entry {
        std::string Name;
        std::type_index Type;
        const FieldTableBase* Table;
        /// Registration-time bases beyond those the table lists with `Base<B>()`.
        std::vector<std::pair<std::type_index, void* (*)(void*)>> ExtraUpcasts;

        /// The `to` part of an object of this type, or null when unrelated.
        void* Upcast(void* object, std::type_index to) const;
        bool DerivesFrom(std::type_index base) const;
    };

    /// The registry that content and baked scenes use.
    static TypeRegistry& Instance();

    /// Registers T under `name`. Registering the same type under the same name again is harmless; a
    /// name or type that is already taken otherwise throws std::logic_error.
    template <class T, class... Bases>
    requires(std::is_base_of_v<Bases, T>&&...) const Entry& Register(std::string name) {
        static_assert(!std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                      "registered types are made by name, so they need a default constructor");
        Entry entry{std::move(name), typeid(T), &FieldTable<T>::Instance(), {}};
        (entry.ExtraUpcasts.push_back(
             {typeid(Bases), [](void* o) -> void* { return static_cast<Bases*>(static_cast<T*>(o)); }}),
         ...);
        // Engine objects can always be seen as Object, so code above the core can make any of them by
        // name and find out what it is.
        // The core only declares Object; naming it through T defers its use to where T, and so
        // Object, is complete.
        using O = typename DependentObject<T>::Type;
        if constexpr (std::is_convertible_v<T*, O*>)
            entry.ExtraUpcasts.push_back(
                {typeid(O), [](void* o) -> void* { return static_cast<O*>(static_cast<T*>(o)); }});
        return Add(std::move(entry));
    }

    const Entry* Find(std::string_view name) const;
    const Entry* Find(std::type_index type) const;
    /// Registered names in registration order.
    std::vector<std::string> Names() const;

    /// A new object of the named type seen as a `Base`, or null when the name is unknown or the type
    /// does not derive from `Base`.
    template <class Base>
    std::unique_ptr<Base> Create(std::string_view name) const {
        const Entry* entry = Find(name);
        if (!entry || !entry->DerivesFrom(typeid(Base))) return nullptr;
        void* object = entry->Table->Create();
        return std::unique_ptr<Base>(static_cast<Base*>(entry->Upcast(object, typeid(Base))));
    }

private:
    const Entry& Add(Entry entry);

    mutable std::shared_mutex mMutex;
    std::deque<Entry> mEntries;
    std::unordered_map<std::string, const Entry*> mByName;
    std::unordered_map<std::type_index, const Entry*> mByType;
};

} // namespace Engine
