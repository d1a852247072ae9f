/*
 * Turns each log call into one prefixed line and hands it, under a single mutex, to up to three
 * outputs in turn: stderr, the rotating file and the sink. The setters take the same mutex, so no
 * output changes while a line is being written. LogCapture builds on this by installing itself as
 * the sink and storing each text without its level.
 */
#include "engine/Log.h"

#include "engine/RotatingFile.h"

#include <cstdio>
#include <mutex>

namespace tf {
namespace {

struct LogState {
    std::mutex mutex;
    RotatingFile file;
    bool echo = true;
    Log::Sink sink;
};

LogState& State() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "W ";
    case LogLevel::Error:
        return "E ";
    case LogLevel::Info:
        break;
    }
    return "I ";
}

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.echo)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    if (state.file.IsOpen()) state.file.Write(std::string(Prefix(level)).append(text).append("\n"));
    // The mutex is still held here and is not recursive, so a sink must not call back into Log.
    if (state.sink) state.sink(level, text);
}

} // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

bool Log::OpenFile(const std::string& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.file.Open(path, Log::MaxFileBytes, RotatingFile::Start::KeepPrevious);
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.file.Close();
}

void Log::SetEcho(bool echo) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

void Log::SetSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

LogCapture::LogCapture() {
    Log::SetSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
}

LogCapture::~LogCapture() {
    // The sink holds a raw pointer to this object, so it has to go before lines is destroyed.
    Log::SetSink(nullptr);
}

bool LogCapture::Contains(std::string_view text) const {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

} // namespace tf
