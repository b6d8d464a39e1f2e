/// A scene component that posts one named sound event on its object: at start, or when code triggers it.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {

class AudioEventTrigger : public Component {
public:
    std::string Event;        ///< Posted exactly as written.
    bool PostOnStart = false; ///< Posts by itself when the component starts.

    /// Posts the event through the object's emitter. False when nothing could play it.
    bool Post();

    static void Describe(FieldTable<AudioEventTrigger>& fields);

protected:
    void Start() override;
};

} // namespace Engine
