/*
 * Starts a program with posix_spawn and watches it without blocking. The pid is the whole state:
 * above zero from a successful Start until Poll sees the end, and -1 otherwise. The caller has to
 * keep polling, because a child that has ended still blocks the next Start until Poll collects it.
 */
#include "editor/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Pellam {

ChildProcess::~ChildProcess() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& outputFile, std::string& error) {
    if (pid > 0) {
        error = "another run is still going";
        return false;
    }
    // argv points into these strings, so the vector must not change once the pointers are taken.
    // The program itself goes in as argument zero.
    std::vector<std::string> owned{program};
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : owned)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outputFile.empty())
        posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int result = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        pid = -1;
        error = std::strerror(result);
        return false;
    }
    return true;
}

std::optional<int> ChildProcess::Poll() {
    if (pid <= 0) return std::nullopt;
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == 0) return std::nullopt;
    // Cleared before returning, so an exit code is given once: 3 now, nullopt at the next call.
    pid = -1;
    if (done < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ChildProcess::SelfPath() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

} // namespace Pellam
