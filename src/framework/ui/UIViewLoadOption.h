/// How the view cache keeps a controller's view: per scene, inside its parent's view, only while
/// shown, or for the whole run.
#pragma once
#include "engine/core/fields/FieldTable.h"

namespace Vantle {

enum class UIViewLoadOption { Scene = 0, Parent = 1, DestroyOnRelease = 2, Global = 3 };

inline void DescribeEnum(Engine::EnumTable<UIViewLoadOption>& values) {
    values.Add("Scene", UIViewLoadOption::Scene);
    values.Add("Parent", UIViewLoadOption::Parent);
    values.Add("DestroyOnRelease", UIViewLoadOption::DestroyOnRelease);
    values.Add("Global", UIViewLoadOption::Global);
}

} // namespace Vantle
