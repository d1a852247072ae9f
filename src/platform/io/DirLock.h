#pragma once
/// DirLock: an advisory lock (flock) on a folder, held while the object lives, so two processes that
/// share a data folder can tell. Exclusive: a second DirLock on the same folder, in this process or
/// another, fails until the first is gone. The lock goes with the process, also when it is killed.

#include <string>

namespace tf::files {

class DirLock {
public:
    /// Tries to lock `dir` (created if missing) without waiting. `held()` tells whether it worked;
    /// `reason()` then says why not.
    explicit DirLock(const std::string& dir);
    ~DirLock();
    DirLock(const DirLock&) = delete;
    DirLock& operator=(const DirLock&) = delete;

    bool held() const { return fd >= 0; }
    /// Another process (or DirLock) holds the folder.
    bool busy() const { return inUse; }
    const std::string& reason() const { return why; }

private:
    int fd = -1;
    bool inUse = false;
    std::string why;
};

} // namespace tf::files
