/// `tandor-tools ghost-info FILE`: prints a ghost file's header as JSON.
#pragma once

#include <string>

namespace Tandor::Tools {

/// Returns the process exit code; errors go to standard error as one line.
int RunGhostInfo(const std::string& path);

} // namespace Tandor::Tools
