/// gzip for tools and tests that speak to the server; the server itself leaves the wire's gzip to
/// the HTTP library and caps what a body inflates to as it reads.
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
