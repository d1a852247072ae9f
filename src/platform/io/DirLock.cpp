#include "io/DirLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace tf::files {

DirLock::DirLock(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // The folder itself carries the lock: no lock file to leave behind or to be planted.
    const int opened = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        why = std::strerror(errno);
        return;
    }
    int result = 0;
    do {
        result = ::flock(opened, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        inUse = errno == EWOULDBLOCK;
        why = inUse ? "in use by another game" : std::strerror(errno);
        ::close(opened);
        return;
    }
    fd = opened;
}

DirLock::~DirLock() {
    if (fd >= 0) ::close(fd);
}

} // namespace tf::files
