/// Names for keys and gamepad buttons in content ("Space", "LeftArrow", "A"), so a touch control
/// lists the keys that hold it as words rather than numbers.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/platform/KeyCode.h"

namespace Engine {

void DescribeEnum(EnumTable<KeyCode>& values);
void DescribeEnum(EnumTable<GamepadButton>& values);

} // namespace Engine
