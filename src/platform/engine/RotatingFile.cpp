/*
 * Tracks the size of the open file in memory, set by Open and raised by each write, so that
 * deciding when to rotate needs no disk query.
 */
#include "engine/RotatingFile.h"

#include <filesystem>

namespace tf {

bool RotatingFile::Open(const std::string& path, std::uintmax_t maxBytes, Start start) {
    Close();
    this->path = path;
    this->maxBytes = maxBytes;
    std::error_code error;
    if (start == Start::KeepPrevious && std::filesystem::exists(path, error))
        std::filesystem::rename(path, PreviousOf(path), error); // on failure the old file is truncated
    const bool append = start == Start::Append;
    file.open(path, std::ios::out | std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    const std::uintmax_t existing = std::filesystem::file_size(path, error);
    // Only an appended file starts with bytes that count towards the cap.
    size = append && !error ? existing : 0;
    return file.is_open();
}

void RotatingFile::Close() {
    file.close();
    size = 0;
}

void RotatingFile::Write(std::string_view text) {
    if (!file.is_open()) return;
    // With a cap of 100 and 90 bytes written, 10 more still fit but 11 rotate. An empty file is
    // not rotated, however long the text.
    if (size > 0 && size + text.size() > maxBytes) Rotate();
    // Rotate may have failed to open the new file.
    if (!file.is_open()) return;
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.flush();
    size += text.size();
}

void RotatingFile::Rotate() {
    file.close();
    std::error_code error;
    std::filesystem::rename(path, PreviousOf(path), error);
    file.open(path, std::ios::out | std::ios::binary | std::ios::trunc);
    size = 0;
}

} // namespace tf
