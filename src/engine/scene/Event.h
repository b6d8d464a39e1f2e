/// The one event type: listeners are called in the order they were added; each can be removed
/// by identity (its id, or its object and method), also while the event is being dispatched,
/// and a listener bound to an engine object goes when that object is destroyed.
#pragma once

#include "engine/core/Log.h"
#include "engine/scene/LogException.h"
#include "engine/scene/Object.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

template <class... Args>
class Event {
public:
    using ListenerId = uint64_t;
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { *mAlive = false; }

    /// A listener removed only by its id (or `Clear`).
    ListenerId Add(Callback callback) { return Push(std::move(callback), nullptr, {}); }
    /// A listener that goes when `owner` is destroyed.
    ListenerId Add(const Object& owner, Callback callback) {
        return Push(std::move(callback), owner.Life(), Key{&owner});
    }
    /// A method of an object; the pair is its identity for `Remove`. An engine object also owns it.
    template <class C, class M>
    requires std::is_base_of_v<M, C> ListenerId Add(C& object, void (M::*method)(Args...)) {
        std::shared_ptr<detail::ObjectLife> life;
        if constexpr (std::is_base_of_v<Object, C>) life = object.Life();
        M* target = &object;
        return Push([target, method](Args... args) { (target->*method)(args...); }, std::move(life),
                    Key::Of(*target, method));
    }

    bool Remove(ListenerId id) {
        for (auto& entry : mEntries)
            if (entry->Id == id && !entry->Removed) return Drop(*entry);
        return false;
    }
    /// Removes the latest added listener with this object and method.
    template <class C, class M>
    requires std::is_base_of_v<M, C>
    bool Remove(C& object, void (M::*method)(Args...)) {
        Key key = Key::Of(static_cast<M&>(object), method);
        for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it)
            if (!(*it)->Removed && (*it)->Identity == key) return Drop(**it);
        return false;
    }
    /// Removes every listener bound to `object`, by method or as owner.
    void RemoveAll(const void* object) {
        for (auto& entry : mEntries)
            if (!entry->Removed && entry->Identity.Target == object) Drop(*entry);
    }
    template <class C, class M>
    requires std::is_base_of_v<M, C>
    bool Contains(C& object, void (M::*method)(Args...)) const {
        Key key = Key::Of(static_cast<M&>(object), method);
        for (const auto& entry : mEntries)
            if (!entry->Removed && entry->Identity == key && Live(*entry)) return true;
        return false;
    }
    void Clear() {
        for (auto& entry : mEntries)
            entry->Removed = true;
        Compact();
    }
    /// Listeners that would be called now.
    size_t Count() const {
        size_t count = 0;
        for (const auto& entry : mEntries)
            if (!entry->Removed && Live(*entry)) ++count;
        return count;
    }

    /// Calls the listeners that were there when dispatch began and are still there when their
    /// turn comes. A listener that throws is logged and the others still run. The event itself
    /// may be destroyed by a listener; dispatch then stops.
    void Invoke(Args... args) {
        std::shared_ptr<bool> alive = mAlive;
        ++mDepth;
        size_t count = mEntries.size();
        for (size_t i = 0; i < count; ++i) {
            std::shared_ptr<Entry> entry = mEntries[i];
            if (entry->Removed) continue;
            if (!Live(*entry)) {
                entry->Removed = true;
                continue;
            }
            try {
                entry->Call(args...);
            } catch (...) {
                detail::LogException("an event listener", std::current_exception());
            }
            if (!*alive) return;
        }
        if (--mDepth == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Key {
        const void* Target = nullptr;
        const std::type_info* Type = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> Method{};

        template <class C, class M>
        static Key Of(C& object, M method) {
            static_assert(sizeof(M) <= 2 * sizeof(void*), "unexpected member pointer size");
            Key key{&object, &typeid(C)};
            std::memcpy(key.Method.data(), &method, sizeof(M));
            return key;
        }
        bool operator==(const Key& other) const {
            return Target == other.Target && Type == other.Type && Method == other.Method;
        }
    };
    struct Entry {
        ListenerId Id;
        Callback Call;
        std::shared_ptr<detail::ObjectLife> OwnerLife;
        Key Identity;
        bool Removed = false;
    };

    static bool Live(const Entry& entry) { return entry.OwnerLife == nullptr || entry.OwnerLife->Alive(); }

    ListenerId Push(Callback callback, std::shared_ptr<detail::ObjectLife> life, Key key) {
        if (!callback) return 0;
        ListenerId id = mNextId++;
        mEntries.push_back(std::make_shared<Entry>(Entry{id, std::move(callback), std::move(life), key}));
        return id;
    }
    bool Drop(Entry& entry) {
        entry.Removed = true;
        if (mDepth == 0) Compact();
        return true;
    }
    void Compact() {
        std::erase_if(mEntries, [](const std::shared_ptr<Entry>& e) { return e->Removed || !Live(*e); });
    }

    std::vector<std::shared_ptr<Entry>> mEntries;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    ListenerId mNextId = 1;
    int mDepth = 0;
};

} // namespace Engine
