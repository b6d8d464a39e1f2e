/*
 * Reads whole files, replaces files in one step and tests whether a folder can be written to. The
 * three Write methods differ only in the parts and mode they hand to WriteParts, which writes a
 * temporary file beside the target, flushes it and renames it over the target. A failure before
 * the rename succeeds leaves the old file as it was. Failures come back as return values, with an
 * optional text for the caller.
 */
#include "engine/core/Files.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/core.h>

namespace Engine {

namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Writes the parts one after another as a single file. Missing parent folders are created first
// and remain even if the write then fails.
bool WriteParts(const fs::path& path, std::span<const std::string_view> parts, std::string* error,
                mode_t mode = 0644) {
    std::error_code ec;
    fs::path parent = path.parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) {
            SetError(error, fmt::format("cannot create folder {}: {}", parent.string(), ec.message()));
            return false;
        }
    }
    static std::atomic<unsigned> sCounter{0};
    fs::path temp = path;
    // The process id and the counter keep concurrent writers of one path off each other's
    // temporary file. It sits in the target's folder because rename cannot cross file systems.
    temp += fmt::format(".tmp-{}-{}", ::getpid(), sCounter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        SetError(error, fmt::format("cannot create {}: {}", temp.string(), std::strerror(errno)));
        return false;
    }
    auto fail = [&](const char* what) {
        // The message is built first, as close and unlink may change errno.
        SetError(error, fmt::format("cannot {} {}: {}", what, path.string(), std::strerror(errno)));
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    // O_CREAT leaves the mode of a file that was already there; set it outright.
    if (mode != 0644 && ::fchmod(fd, mode) != 0) return fail("protect");
    for (std::string_view part : parts) {
        const char* data = part.data();
        size_t left = part.size();
        // write may take only part of the data, so the loop goes on from where it stopped. An
        // interrupted call is simply repeated, and an empty part writes nothing.
        while (left > 0) {
            ssize_t n = ::write(fd, data, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return fail("write");
            data += n;
            left -= static_cast<size_t>(n);
        }
    }
    // The data must be on disk before the rename makes it the file, or a crash could leave an
    // empty file under the real name.
    if (::fsync(fd) != 0) return fail("flush");
    // Handled apart from fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        SetError(error, fmt::format("cannot close {}: {}", path.string(), std::strerror(errno)));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, fmt::format("cannot replace {}: {}", path.string(), std::strerror(errno)));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace

std::optional<std::vector<uint8_t>> Files::ReadBytes(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> Files::ReadText(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    // Drops a UTF-8 byte order mark, so text reads back the same whether or not WriteText put one
    // in front.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

bool Files::WriteBytes(const fs::path& path, std::span<const uint8_t> bytes, std::string* error) {
    std::string_view part(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return WriteParts(path, std::span(&part, 1), error);
}

bool Files::WriteText(const fs::path& path, std::string_view text, bool bom, std::string* error) {
    std::string_view parts[2] = {bom ? std::string_view("\xEF\xBB\xBF") : std::string_view(), text};
    return WriteParts(path, parts, error);
}

bool Files::WritePrivate(const fs::path& path, std::string_view text, std::string* error) {
    // The owner-only mode is set before any text is written, and the rename carries it to the
    // final name.
    return WriteParts(path, std::span(&text, 1), error, 0600);
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::CreateDirectories(const fs::path& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (fs::is_directory(path)) return true;
    SetError(error, fmt::format("cannot create folder {}: {}", path.string(), ec.message()));
    return false;
}

// Succeeds when nothing is left at the path, so removing a missing file counts as success. A
// folder that still has entries stays and gives false.
bool Files::Remove(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !fs::exists(path, ec);
}

// Finds out by doing: creates the folder if needed, writes a small probe file, and returns a
// sentence for the user, or nullopt when every step worked.
std::optional<std::string> Files::FolderProblem(const fs::path& folder, std::string_view label) {
    auto line = [&](std::string_view what) {
        return fmt::format("the {} {} {}", label, folder.string(), what);
    };
    auto because = [&](int code) {
        switch (code) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return line("is full");
        case EROFS:
        case EACCES:
        case EPERM:
            return line("is not writable");
        default:
            return line(fmt::format("cannot be written to: {}", std::strerror(code)));
        }
    };
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::error_code statError;
    if (!fs::is_directory(folder, statError)) {
        // The creation error comes first, as it tells why the folder is missing.
        if (!ec) ec = statError;
        if (ec == std::errc::read_only_file_system || ec == std::errc::permission_denied)
            return because(ec.value());
        return line(fmt::format("cannot be created: {}", ec ? ec.message() : "it is not a folder"));
    }
    const fs::path probe = folder / fmt::format(".write-test-{}", ::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return because(errno);
    // A whole block, flushed: on a full disk an empty file can still be created.
    char block[4096] = {};
    int code = 0;
    // Cleared because a short write sets no error; a code of zero is then reported as a full disk.
    errno = 0;
    if (::write(fd, block, sizeof block) != ssize_t(sizeof block))
        code = errno != 0 ? errno : ENOSPC;
    else if (::fsync(fd) != 0)
        code = errno;
    // An earlier error is kept, since it is nearer to the cause.
    if (::close(fd) != 0 && code == 0) code = errno;
    ::unlink(probe.c_str());
    if (code != 0) return because(code);
    return std::nullopt;
}

} // namespace Engine
