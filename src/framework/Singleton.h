/// A component of which the game keeps exactly one, found in the loaded scenes or made on first
/// use and kept across scene loads. Once the kept instance has been destroyed (the game is
/// shutting down) no new one is made; an instance that went with its scene is simply replaced.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

#include <mutex>
#include <string>
#include <typeinfo>

namespace Vantle {

namespace detail {
/// The type's full name with its namespace, as the compiler spells it.
std::string QualifiedTypeName(const std::type_info& type);
} // namespace detail

template <class T>
class Singleton : public Engine::Component {
public:
    /// The one instance; null while shutting down.
    static T* Instance() {
        if (m_ShuttingDown) return nullptr;
        std::lock_guard lock(m_Lock);
        if (m_Instance) return m_Instance.TryGet();
        if (T* existing = Engine::SceneManager::FindComponent<T>()) {
            m_Instance = existing;
            return existing;
        }
        std::string name = detail::QualifiedTypeName(typeid(T));
        Engine::SceneObject& object = Engine::SceneObject::Create(name + " (Singleton)");
        T* made = object.GetComponent<T>();
        if (made == nullptr) made = &object.template AddComponent<T>();
        Engine::SceneManager::KeepAcrossLoads(object);
        m_Instance = made;
        return made;
    }
    static bool ShuttingDown() { return m_ShuttingDown; }
    /// Lets instances be made again, as after a restart of the engine.
    static void Reset() {
        m_ShuttingDown = false;
        m_Instance.Reset();
    }

protected:
    void OnDestroy() override {
        if (m_Instance.Unchecked() != this) return; // a duplicate going changes nothing
        m_Instance.Reset();
        // Only the kept instance goes at shutdown. One found in a scene that is unloaded is not a
        // shutdown: stopping there would leave the game without the instance for the rest of the
        // run.
        if (GetSceneObject().GetScene() == &Engine::SceneManager::KeptScene()) m_ShuttingDown = true;
    }

private:
    static inline bool m_ShuttingDown = false;
    static inline std::mutex m_Lock;
    static inline Engine::Handle<T> m_Instance;
};

} // namespace Vantle
