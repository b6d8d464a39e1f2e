/*
 * Loads and saves whole files, reporting failure through the result; text is decoded to UTF-8 on
 * loading, while bytes pass through unchanged.
 */
#include "framework/FileUtils.h"

#include "engine/core/Files.h"
#include "engine/core/Utf.h"

#include <filesystem>

namespace Vantle {

namespace {

std::string DecodeText(const std::vector<uint8_t>& bytes) {
    std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto utf16 = [&](bool bigEndian) {
        std::u16string units;
        // Starts after the two mark bytes and drops an unpaired last byte: 7 bytes give two units.
        for (size_t i = 2; i + 1 < raw.size(); i += 2) {
            auto a = static_cast<uint8_t>(raw[i]), b = static_cast<uint8_t>(raw[i + 1]);
            units += static_cast<char16_t>(bigEndian ? a << 8 | b : b << 8 | a);
        }
        return Engine::Utf::Utf16ToUtf8(units);
    };
    if (raw.starts_with("\xFF\xFE")) return utf16(false);
    if (raw.starts_with("\xFE\xFF")) return utf16(true);
    return Engine::Utf::SanitiseUtf8(Engine::Utf::StripBom(raw));
}

} // namespace

bool FileUtils::Load(const std::string& path, std::optional<std::string>& data) {
    // Cleared first, so a failed read cannot leave the caller's earlier text in place.
    data.reset();
    auto bytes = Engine::Files::ReadBytes(path);
    if (!bytes) return false;
    data = DecodeText(*bytes);
    return true;
}

bool FileUtils::Save(const std::string& path, std::string_view data) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent and skips the check. The error_code overload reports a failed
    // lookup as false instead of throwing.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) return false;
    std::string text(data);
    // Loading does not strip this newline, so text read back still ends with it.
    text += '\n';
    return Engine::Files::WriteText(path, text);
}

bool FileUtils::Load(const std::string& path, std::optional<std::vector<uint8_t>>& data) {
    data = Engine::Files::ReadBytes(path);
    return data.has_value();
}

bool FileUtils::Save(const std::string& path, std::span<const uint8_t> data) {
    return Engine::Files::WriteBytes(path, data);
}

} // namespace Vantle
