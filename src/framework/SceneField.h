/// A data field that names a scene, passed wherever a scene name is wanted.
#pragma once

#include "engine/core/fields/FieldTable.h"

#include <string>

namespace Vantle {

class SceneField {
public:
    SceneField() = default;
    explicit SceneField(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    const std::string& SceneName() const { return _sceneName; }
    operator const std::string&() const { return _sceneName; }

    bool operator==(const SceneField&) const = default;

    static void Describe(Engine::FieldTable<SceneField>& fields);

private:
    std::string _sceneName; ///< As the scene manager knows the scene; empty when unset.
};

} // namespace Vantle
