/// Strict UTF-8 validation for the strings of a ghost file: no overlong forms, no surrogates,
/// nothing above U+10FFFF.
#pragma once

#include <string_view>

namespace Tandor {

bool IsValidUtf8(std::string_view text);

} // namespace Tandor
