#pragma once
/// ChildProcess: another run of this program (a race, a level check) started beside the editor,
/// which keeps drawing while it runs. The arguments go to the program as they are, without a
/// shell; its standard output goes to a file. The destructor ends a child still running.

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Pellam {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Starts `program` with `arguments`, standard output into `outputFile` (empty: inherited).
    /// False (with `error` set) when it could not start or another child still runs.
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outputFile, std::string& error);
    bool running() const { return pid > 0; }
    /// The exit code once it has ended (-1: killed by a signal), nullopt while it runs.
    std::optional<int> Poll();

    /// This program's own path, for starting it again.
    static std::string SelfPath();

private:
    pid_t pid = -1;
};

} // namespace Pellam
