/// Random tokens and one-way keyed hashes. Tickets, social tokens and device ids are kept only as
/// these hashes, and the device id a session reports is sealed under a key that only the
/// session's own ticket can rebuild.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tandor::Secrets {

/// Hex text of that many random bytes.
std::string RandomHex(std::size_t bytes);
/// A 16-hex-digit player id, upper case.
std::string NewPlayerId();
/// Hex text of a keyed BLAKE2b hash; the pepper is the database's own secret.
std::string Hash(std::string_view pepper, std::string_view kind, std::string_view value);
/// Authenticated encryption of plain text under a key derived from the secret.
std::string Seal(std::string_view secret, std::string_view plain);
std::optional<std::string> Open(std::string_view secret, std::string_view sealed);
/// Constant-time comparison of two equally long texts.
bool Equal(std::string_view a, std::string_view b);

} // namespace Tandor::Secrets
