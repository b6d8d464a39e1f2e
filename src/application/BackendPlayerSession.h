/// Puts the backend's player session where the application object keeps its session.
#pragma once

#include "application/IPlayerSession.h"
#include "backend/PlayFabPlayerSession.h"

#include <memory>

namespace Vantle {

// Owns a PlayFabPlayerSession and passes each call on to it without a null check, so it must be
// constructed with a real session.
class BackendPlayerSession final : public IPlayerSession {
public:
    explicit BackendPlayerSession(std::unique_ptr<PlayFabPlayerSession> session)
        : Session(std::move(session)) {}

    // Const, so it is never reseated: the pointer from ApplicationSignIn::Session() lasts as long
    // as this wrapper.
    const std::unique_ptr<PlayFabPlayerSession> Session;

    void Update() override { Session->Update(); }
    Database* GetDatabase(const std::string& key) const override { return Session->GetDatabase(key); }
    Serializable* GetSerializable(const std::string& key) const override {
        return Session->GetSerializable(key);
    }
    Engine::Task ReleaseHeartbeat() override { return Session->ReleaseHeartbeat(); }
};

} // namespace Vantle
