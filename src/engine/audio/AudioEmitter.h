/// Gives a scene object a voice: events and parameters posted through it play at the object's position.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace Engine {

class SceneObject;

class AudioEmitter : public Component {
public:
    /// The object's emitter, added when it has none.
    static AudioEmitter& Of(SceneObject& object);

    /// False when no loaded bank has the event, or there is no audio system.
    bool PostEvent(std::string_view eventName);
    void SetParameter(std::string_view name, float value);
    float GetParameter(std::string_view name);
    void StopAll();

    /// This object's id in the current audio system; made on first use, and again for a new system.
    EmitterId Id();

    static void Describe(FieldTable<AudioEmitter>&) {}

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    AudioSystem* mSystem = nullptr;
    EmitterId mId = 0;
};

} // namespace Engine
