/*
 * Reads a node's inputs by index, answering null or a weight of 0 for an index out of range.
 */
#include "engine/timeline/Playable.h"

namespace Engine {

Playable* Playable::GetInput(int index) const {
    if (index < 0 || index >= GetInputCount()) return nullptr;
    return Inputs[static_cast<size_t>(index)].Source;
}

float Playable::GetInputWeight(int index) const {
    if (index < 0 || index >= GetInputCount()) return 0;
    return Inputs[static_cast<size_t>(index)].Weight;
}

} // namespace Engine
