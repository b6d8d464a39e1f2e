/*
 * Registers the scene name under the key `_sceneName`.
 */
#include "framework/SceneField.h"

namespace Vantle {

void SceneField::Describe(Engine::FieldTable<SceneField>& fields) {
    fields.Add("_sceneName", &SceneField::_sceneName);
}

} // namespace Vantle
