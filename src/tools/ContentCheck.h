/// The content check: loads every entry of the content folders and holds the content to what the
/// code declares it needs (clips, markers, strings, sprites, sounds, screens), reporting each
/// problem with its file and line.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Tandor::Tools {

/// Makes every type that content may name known to the catalogue, with the declarations of the
/// engine types that cannot declare themselves.
void RegisterContentTypes();

/// One line per problem, "file:line: message", in a stable order; empty when the content is sound.
/// Sets the catalogue's roots to `roots`.
std::vector<std::string> CheckContent(const std::vector<std::filesystem::path>& roots);

/// The `check-content` command: prints the problems and exits 1 when there are any.
int RunCheckContent(const std::vector<std::filesystem::path>& roots);

} // namespace Tandor::Tools
