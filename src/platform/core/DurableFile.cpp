/*
 * Replaces a file's contents through a temporary one. Write checks the target, creates the folder,
 * writes and flushes the temporary, renames it over the target and then flushes the folder. Until
 * the rename the old target is untouched, so a failure before it costs only the temporary, which
 * is then removed.
 */
#include "platform/core/DurableFile.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::string SystemError() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // A signal that came before any byte was taken; the same bytes are offered again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // write may take fewer bytes than asked: when it takes 4 of 10, the next round offers the
        // last 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename itself is only durable once the folder's entry is on the disk too.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool DurableFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    auto fail = [&](const std::string& reason) {
        error = "'" + path.string() + "' cannot be written: " + reason;
        return false;
    };
    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return fail("it exists and is not a regular file");
    }
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, code);
        if (code) return fail("its folder cannot be created (" + code.message() + ")");
    }
    std::filesystem::path temporary = path;
    // Added to the whole target path, so the rename stays within one folder; the process id keeps
    // two processes writing the same target apart.
    temporary += ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(SystemError());
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Copied before close, which may overwrite errno.
    const std::string reason = SystemError();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temporary, code);
        return fail(written ? SystemError() : reason);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string renameError = SystemError();
        std::filesystem::remove(temporary, code);
        return fail(renameError);
    }
    SyncFolder(folder);
    return true;
}
