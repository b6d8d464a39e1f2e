/// gzip for request and response bodies, with a cap on what a body may inflate to.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Tandor::Gzip {

std::string Compress(std::string_view data);
/// Nothing when the data is not gzip or would inflate beyond maxBytes.
std::optional<std::string> Decompress(std::string_view data, std::size_t maxBytes);

} // namespace Tandor::Gzip
