/// Where the game hears from: the audio system's listener follows this object each frame.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioListener : public Component {
public:
    static void Describe(FieldTable<AudioListener>&) {}

protected:
    void LateUpdate() override;
};

} // namespace Engine
