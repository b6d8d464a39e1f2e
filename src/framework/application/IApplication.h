/// The application object as the framework sees it: controllers, screens and data code reach the
/// one application through this, without depending on the layers (backend, session) it stands on.
#pragma once
#include "engine/core/DateTime.h"
#include "engine/scene/Object.h"
#include "engine/scene/Task.h"
#include "framework/application/ApplicationEvent.h"

#include <optional>
#include <string>
#include <typeinfo>

namespace Engine {
class Transform;
}

namespace Vantle {

class Database;
class ResourceManager;
class Serializable;

class IApplication {
public:
    virtual ~IApplication() = default;

    /// `Quit` ends the program; every other event goes to the screen manager.
    virtual void PostEvent(ApplicationEvent event) = 0;

    /// The registry of named application objects. It only refers to them. Adding a key that is
    /// already registered throws std::invalid_argument and changes nothing.
    virtual void AddObject(const std::string& key, Engine::Object* object) = 0;
    virtual Engine::Object* GetObject(const std::string& key) const = 0;
    virtual bool HasObject(const std::string& key) const = 0;
    /// An absent key is ignored.
    virtual void RemoveObject(const std::string& key) = 0;
    /// The first registered object whose run-time type is exactly `type`.
    virtual Engine::Object* FindObjectOfExactType(const std::type_info& type) const = 0;

    template <class T>
    T* GetObject() const {
        return static_cast<T*>(FindObjectOfExactType(typeid(T)));
    }
    template <class T>
    bool HasObject() const {
        return FindObjectOfExactType(typeid(T)) != nullptr;
    }

    /// Application-scope working copies by key, or null.
    virtual Serializable* GetSerializable(const std::string& key) const = 0;
    virtual Database* GetDatabase(const std::string& key) const = 0;

    virtual ResourceManager& Resources() = 0;
    /// Null when it could not be read.
    virtual const std::optional<std::string>& DeviceId() const = 0;
    virtual int ClientVersion() const = 0;
    /// A player session exists.
    virtual bool Authenticated() const = 0;
    virtual bool PauseAutomatedSyncs() const = 0;
    virtual void SetPauseAutomatedSyncs(bool paused) = 0;
    virtual bool ServerTimeValid() const = 0;

    /// Runs a task owned by the application, so that it outlives the screen that asked.
    virtual Engine::TaskHandle StartTask(Engine::Task task) = 0;
    virtual void StopTask(Engine::TaskHandle task) = 0;
};

/// The part of the screen manager that the application drives.
class IApplicationScreens {
public:
    virtual ~IApplicationScreens() = default;
    /// `root` holds every view; `launchController` may be empty.
    virtual void Initialize(IApplication& application, Engine::Transform& root,
                            const std::string& launchController) = 0;
    /// Starts pending screen transitions; at most once a frame, after its first fixed step.
    virtual void EarlyUpdate() = 0;
    virtual void Update() = 0;
    virtual void OnApplicationEvent(ApplicationEvent event) = 0;
    /// A named event of the application ("ApplicationReauthenticate") for the screen it opens.
    virtual void PostCustomEvent(const std::string& eventName) { (void)eventName; }
    /// The application is going: the end of the run.
    virtual void OnApplicationDestroyed() = 0;
};

} // namespace Vantle
