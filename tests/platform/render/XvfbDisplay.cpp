#include "XvfbDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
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
