#include "io/Files.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace tf::files {
namespace {

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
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

} // namespace

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadText(const std::string& path) {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes, WriteOptions options) {
    const std::filesystem::path target(path);
    std::error_code error;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(path, "open");
    const bool ok = WriteAll(fd, bytes) && (!options.flush || ::fsync(fd) == 0);
    if (::close(fd) != 0 || !ok) {
        ::unlink(temp.c_str());
        return Fail(path, "write");
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return Fail(path, "rename");
    }
    return true;
}

bool WriteAtomically(const std::string& path, const std::string& text, WriteOptions options) {
    return WriteAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                           options);
}

} // namespace tf::files
