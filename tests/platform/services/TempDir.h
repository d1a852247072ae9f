/*
 * Creates a directory under the system's temporary path for as long as the object lives, and
 * builds paths inside it for the test to use.
 */
#pragma once
// A fresh directory for one test, removed with everything in it afterwards.

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace tf::test {

class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter = 0;
        // The process id separates test programs running side by side, and the counter separates
        // objects within one program.
        path = std::filesystem::temp_directory_path() /
               ("tf-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // Passing an error_code selects the overload that reports failure without throwing, since
        // an exception leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string str() const { return path.string(); }
    std::string File(std::string_view name) const { return (path / name).string(); }

    std::filesystem::path path;
};

} // namespace tf::test
