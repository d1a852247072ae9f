#include "XvfbDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tf::test {

namespace {

/// The server this process started; stopped when the process ends.
struct Server {
    pid_t pid = 0;
    ~Server() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};
Server server;

/// Reads the display number Xvfb writes to `fd` once it accepts clients.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    pollfd wait{fd, POLLIN, 0};
    while (number.find('\n') == std::string::npos) {
        if (poll(&wait, 1, 20000) <= 0) return {};
        char buffer[16];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return {};
        number.append(buffer, static_cast<std::size_t>(got));
    }
    return number.substr(0, number.find('\n'));
}

} // namespace

std::string EnsureDisplay() {
    if (const char* display = std::getenv("DISPLAY"); display && *display) return {};
    if (server.pid > 0) return {};
    int fds[2];
    if (pipe(fds) != 0) return std::string("pipe: ") + std::strerror(errno);
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen",  "0",
                          "1280x720x24", "-nolisten",  "tcp",      "-noreset", nullptr};
    const pid_t parent = getpid();
    server.pid = fork();
    if (server.pid == 0) {
        // The server must not outlive a test that crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execvp("Xvfb", const_cast<char* const*>(argv));
        _exit(127);
    }
    close(fds[1]);
    if (server.pid < 0) {
        close(fds[0]);
        server.pid = 0;
        return std::string("cannot fork for Xvfb: ") + std::strerror(errno);
    }
    const std::string number = ReadDisplayNumber(fds[0]);
    close(fds[0]);
    if (number.empty()) return "Xvfb did not start (is the xvfb package installed?)";
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return {};
}

} // namespace tf::test

// Mesa, Xlib and D-Bus keep some allocations until exit on purpose, and their libraries are unloaded
// before the leak check runs, which hides where they came from. Keep them loaded so their frames have
// a name, and leave these libraries' own allocations out of the report.
namespace {
[[maybe_unused]] const bool keepDriver = [] {
    // SDL loads the X11 libraries itself and unloads them at shutdown too.
    for (const char* library :
         {"libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
          "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "/usr/lib64/dri/swrast_dri.so", "libX11.so.6",
          "libXext.so.6", "libXi.so.6", "libXrandr.so.2", "libXcursor.so.1", "libXfixes.so.3", "libXss.so.1",
          "libxkbcommon.so.0"})
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}();
} // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libdbus-1.so\nleak:libLLVM\nleak:libGLX_mesa.so\nleak:libX11.so\n";
}
