/*
 * Turns the busy spinner about its z axis while its view is shown, starting from zero rotation
 * whenever it is enabled.
 */
#include "framework/ui/UIViewComponent.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Vantle {

void Spinner::Describe(Engine::FieldTable<Spinner>& fields) {
    fields.Add("RotationSpeed", &Spinner::RotationSpeed);
}

void Spinner::OnEnable() {
    GetTransform().SetLocalEulerAngles({0, 0, 0});
}

void Spinner::ComponentUpdate() {
    Engine::Vector3 euler = GetTransform().LocalEulerAngles();
    // At 200 degrees a second, a 0.05 second frame adds 10 degrees.
    euler.z += RotationSpeed * Engine::Time::UnscaledDeltaTime();
    GetTransform().SetLocalEulerAngles(euler);
}

} // namespace Vantle
