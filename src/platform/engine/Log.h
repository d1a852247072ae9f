#pragma once
// Tagged log lines. Game code writes "[Tag] message" texts; the log adds the level.
// Lines go to stderr and, once a file is opened, to the log file too. Thread-safe.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

enum class LogLevel { Info, Warning, Error };

namespace Log {

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

/// Appends every later line to this file as well. The file of the previous run is kept as PATH.1,
/// and a file reaching MaxFileBytes moves there too. Returns false when it cannot be opened.
bool OpenFile(const std::string& path);
inline constexpr std::uintmax_t MaxFileBytes = 8 * 1024 * 1024;
void CloseFile();

/// Sends lines to stderr or not (tests keep their output quiet). Default: on.
void SetEcho(bool echo);

/// Receives every line after it is written. One sink at a time; nullptr removes it.
using Sink = std::function<void(LogLevel, std::string_view)>;
void SetSink(Sink sink);

} // namespace Log

/// Collects log lines while alive; for tests that check what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines; }
    /// True when some line contains `text`.
    bool Contains(std::string_view text) const;

private:
    std::vector<std::string> lines;
};

} // namespace tf
