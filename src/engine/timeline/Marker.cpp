/*
 * Registers a marker's time in its field table under "Time".
 */
#include "engine/timeline/Marker.h"

namespace Engine {

void Marker::Describe(FieldTable<Marker>& fields) {
    fields.Add("Time", &Marker::Time);
}

} // namespace Engine
