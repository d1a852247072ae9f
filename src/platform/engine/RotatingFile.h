#pragma once
// RotatingFile: an append-only text file that keeps one earlier generation beside it, PATH.1.
// The file never grows past its cap: a write that would pass it first moves the file to PATH.1
// (replacing the one there) and starts an empty file. Not thread-safe: the owner locks.

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace tf {

class RotatingFile {
public:
    enum class Start {
        KeepPrevious, ///< an existing file becomes PATH.1 and a new one starts (a log per run)
        Append,       ///< an existing file is continued (a record across runs)
    };

    /// Opens `path` (closing any file open before). `maxBytes` caps one generation. False when the
    /// file cannot be opened.
    bool Open(const std::string& path, std::uintmax_t maxBytes, Start start);
    void Close();
    bool IsOpen() const { return file.is_open(); }
    /// Appends `text` and flushes it, so a killed process loses nothing it wrote. A single text
    /// longer than the cap is written alone into a fresh generation.
    void Write(std::string_view text);

    /// PATH.1 for `path`.
    static std::string PreviousOf(const std::string& path) { return path + ".1"; }

private:
    void Rotate();

    std::string path;
    std::ofstream file;
    std::uintmax_t size = 0;
    std::uintmax_t maxBytes = 0;
};

} // namespace tf
