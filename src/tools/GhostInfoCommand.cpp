/*
 * Reads the whole file into memory, parses it and writes the header to standard output; a file
 * that cannot be opened or parsed gives exit code 1.
 */
#include "tools/GhostInfoCommand.h"

#include "race/ghosts/format/GhostFileService.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace Tandor::Tools {

int RunGhostInfo(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "ghost-info: cannot open " << path << "\n";
        return 1;
    }
    // Stream buffer iterators skip no whitespace, so each byte reaches the parser unchanged.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    std::optional<Ghost> ghost = GhostFileService::TryParse(bytes, &error);
    if (!ghost) {
        std::cerr << "ghost-info: " << path << " is not a valid ghost file: " << error << "\n";
        return 1;
    }
    std::cout << GhostFileService::HeaderJson(*ghost) << "\n";
    return 0;
}

} // namespace Tandor::Tools
