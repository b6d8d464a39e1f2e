/*
 * Reads facts about the machine from the data folder, the environment and the kernel. Id reuses
 * the stored id when it has the form MakeId produces and otherwise makes and stores a new one.
 * Locale picks an environment variable and leaves its parsing to LocaleFromPosix.
 */
#include "engine/platform/Device.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include <fmt/core.h>

namespace Engine {

namespace {

// Matches MakeId's output exactly: 16 bytes as 32 lowercase hex digits. Uppercase digits are
// rejected.
bool IsValidId(std::string_view id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<std::string> MakeId() {
    uint8_t bytes[16];
    size_t got = 0;
    // getrandom may deliver fewer bytes than asked for, so the rest is requested again.
    while (got < sizeof(bytes)) {
        ssize_t n = ::getrandom(bytes + got, sizeof(bytes) - got, 0);
        if (n <= 0) return std::nullopt;
        got += static_cast<size_t>(n);
    }
    std::string id;
    // Two digits per byte, zero-padded: 10 becomes "0a". Without the padding the length would vary
    // and IsValidId would refuse the id.
    for (uint8_t b : bytes)
        id += fmt::format("{:02x}", b);
    return id;
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ' || s.back() == '\r'))
        s.pop_back();
    return s;
}

} // namespace

std::optional<std::string> Device::Id() {
    // Held over reading and writing, so two threads asking first get the same id, not one each.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::filesystem::path file = DataFolder::Path() / "device-id";
    if (auto text = Files::ReadText(file)) {
        std::string id = Trim(*text);
        if (IsValidId(id)) {
            ::chmod(file.c_str(), 0600); // in case it was widened by hand
            return id;
        }
        Log::Warning("The stored device id is malformed; making a new one");
    }
    auto id = MakeId();
    if (!id) {
        Log::Error("No random source for a device id");
        return std::nullopt;
    }
    std::string error;
    // An id that cannot be stored is not handed out, as the next call would make a different one.
    if (!Files::WritePrivate(file, *id + "\n", &error)) {
        Log::Error("The device id cannot be stored: " + error);
        return std::nullopt;
    }
    return id;
}

std::optional<std::string> Device::LocaleFromPosix(std::string_view name) {
    // "pt_BR.UTF-8@euro" is cut at the dot to "pt_BR" and gives "pt-BR"; "de@euro" gives "de-".
    size_t end = name.find_first_of(".@");
    if (end != std::string_view::npos) name = name.substr(0, end);
    if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
    size_t underscore = name.find('_');
    // Without an underscore the count is npos, which takes the whole name.
    std::string_view language = name.substr(0, underscore);
    std::string_view country =
        underscore == std::string_view::npos ? std::string_view() : name.substr(underscore + 1);
    if (language.empty()) return std::nullopt;
    return std::string(language) + "-" + std::string(country);
}

std::optional<std::string> Device::Locale() {
    // The first variable that is not empty decides, even when it names no language: LC_ALL=C with
    // LANG=en_GB gives nullopt.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return LocaleFromPosix(value);
    }
    return std::nullopt;
}

std::string Device::Model() {
    // The file may be absent or blank, in which case system name and machine type are used, such
    // as "Linux x86_64".
    if (auto name = Files::ReadText("/sys/devices/virtual/dmi/id/product_name")) {
        std::string model = Trim(*name);
        if (!model.empty()) return model;
    }
    utsname u{};
    if (::uname(&u) == 0) return std::string(u.sysname) + " " + u.machine;
    return "Unknown";
}

} // namespace Engine
