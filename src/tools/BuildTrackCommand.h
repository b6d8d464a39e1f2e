/// `tandor-tools build-track LAYOUT --out SCENE`: builds one layout into a baked track scene and a
/// map picture beside it, printing each issue by name.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace Tandor::Tools {

/// 0 when built, 1 on a fatal issue or a bad layout (one line on `errors`), 2 without content.
int RunBuildTrack(const std::filesystem::path& layout, const std::filesystem::path& scene, std::ostream& out,
                  std::ostream& errors);

} // namespace Tandor::Tools
