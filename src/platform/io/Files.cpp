/*
 * Reads work through one open descriptor: ReadFile opens it, inspects type and size, then drains
 * it with ReadAll, and ReadBytes and ReadText reduce the outcome to an optional. Writes work
 * through a temporary sibling: WriteAtomically creates it, fills it with WriteAll, closes it and
 * renames it onto the target, removing it when the write or the rename fails. The low-level
 * helpers report failures through errno, so a caller must use or save that value before its next
 * system call. Failed reads hand their reason to the caller, while failed writes are logged here.
 */
#include "io/Files.h"

#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace tf::files {
namespace {

// Caps the memory set aside on the strength of a reported size alone: for a 1 GiB file 64 MiB are
// reserved, and the vector grows for the rest.
constexpr std::size_t kReserveLimit = std::size_t{64} << 20;

/// Closes the descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int fd) : fd(fd) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same number twice, and by then the number could belong to another
    // open file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

ReadOutcome Fault(ReadFault fault, std::string reason) {
    return ReadOutcome{fault, {}, std::move(reason)};
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

// Returns false with errno from read, or with EFBIG when the content passes maxBytes; ReadFile
// tells the cases apart by that value. `bytes` may then hold part of the file.
bool ReadAll(int fd, std::size_t maxBytes, std::vector<std::uint8_t>& bytes) {
    std::uint8_t chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        // Checked before the insert, so an oversized chunk is not stored. With maxBytes 20000, a
        // first chunk of 16384 and a second of 3616 fit exactly; a second of 3617 fails.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            errno = EFBIG;
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked, so each round resumes at the first byte not yet
        // written.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool Fail(const std::string& path, const char* step) {
    Log::Error(fmt::format("[Files] cannot write {}: {} failed ({})", path, step, std::strerror(errno)));
    return false;
}

// Unique per process and call, so two writers never share a temporary file and nothing planted at a
// guessable name is opened.
std::string TempName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    return fmt::format("{}.tmp-{}-{:08x}-{}", path, ::getpid(), salt, counter++);
}

int CreateTemp(const std::string& path, std::string& temp) {
    // O_EXCL fails with EEXIST when the name is taken, and the next round draws a new name from
    // the counter. Another error ends the loop at once, with errno left for Fail.
    for (int attempt = 0; attempt < 8; ++attempt) {
        temp = TempName(path);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool SyncFolder(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent; its folder is the working directory.
    const Fd dir(::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.fd >= 0 && ::fsync(dir.fd) == 0;
}

} // namespace

ReadOutcome ReadFile(const std::string& path, const ReadOptions& options) {
    // O_NONBLOCK: opening a pipe must not wait for a writer; the type is checked before any read.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (options.followLinks ? 0 : O_NOFOLLOW);
    const Fd file(::open(path.c_str(), flags));
    if (file.fd < 0) {
        if (errno == ENOENT) return Fault(ReadFault::Missing, "not found");
        // With followLinks set, ELOOP means links that could not be resolved, such as a cycle, and
        // is reported as Failed below.
        if (errno == ELOOP && !options.followLinks) return Fault(ReadFault::NotRegular, "a symbolic link");
        return Fault(ReadFault::Failed, std::strerror(errno));
    }
    struct stat info {};
    // Asks about the descriptor, not the path, so the file checked is the file read even if the
    // path is replaced meanwhile.
    if (::fstat(file.fd, &info) != 0) return Fault(ReadFault::Failed, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Fault(ReadFault::NotRegular, KindOf(info.st_mode));
    if (static_cast<std::uintmax_t>(info.st_size) > options.maxBytes)
        return Fault(ReadFault::TooLarge,
                     fmt::format("{} bytes, more than {}", info.st_size, options.maxBytes));
    ReadOutcome outcome;
    // The size is a hint only (the file may change while it is read); a huge one grows as it comes.
    outcome.bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), kReserveLimit));
    if (!ReadAll(file.fd, options.maxBytes, outcome.bytes)) {
        if (errno == EFBIG)
            return Fault(ReadFault::TooLarge, fmt::format("more than {} bytes", options.maxBytes));
        return Fault(ReadFault::Failed, std::strerror(errno));
    }
    return outcome;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
    ReadOutcome outcome = ReadFile(path);
    if (!outcome.ok()) return std::nullopt;
    return std::move(outcome.bytes);
}

std::optional<std::string> ReadText(const std::string& path) {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes, WriteOptions options) {
    const std::filesystem::path target(path);
    std::error_code error;
    // An error here is not reported by itself: if the folder is still absent, creating the
    // temporary file fails and that is logged.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    std::string temp;
    const int fd = CreateTemp(path, temp);
    if (fd < 0) return Fail(path, "open");
    const bool ok = WriteAll(fd, bytes) && (!options.flush || ::fsync(fd) == 0);
    // close and unlink can overwrite errno; the saved value keeps the cause of a failed write or
    // fsync for the log.
    const int savedErrno = errno;
    if (::close(fd) != 0 || !ok) {
        if (!ok) errno = savedErrno;
        ::unlink(temp.c_str());
        return Fail(path, "write");
    }
    // Both names lie in one folder, which lets rename swap the entry in a single step instead of
    // copying data.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        errno = renameErrno;
        return Fail(path, "rename");
    }
    // The rename is only durable once the folder's entry is on disk too.
    if (options.flush && !SyncFolder(path)) return Fail(path, "fsync of the folder");
    return true;
}

bool WriteAtomically(const std::string& path, const std::string& text, WriteOptions options) {
    return WriteAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                           options);
}

} // namespace tf::files
