/*
 * Lets a save test load a vector by file name, compare JSON with a path to the first difference,
 * and work in a temporary folder. A missing vector does not stop the test by itself: the byte
 * loader reports it and returns no bytes, and the JSON loader yields null, so the caller's
 * comparison shows the loss. ScratchDir owns its folder from constructor to destructor.
 */
#pragma once
// Shared by the save tests: the Mono-written vectors, a scratch folder, and the semantic JSON
// comparison of the save form (members in order, floats as float32).

#include "io/Files.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace savetest {

inline std::string VectorPath(const std::string& name) {
    return std::string(TRAILFLIP_FIXTURES_DIR) + "/nrbf/" + name;
}

inline std::vector<std::uint8_t> VectorBytes(const std::string& name) {
    auto bytes = tf::files::ReadBytes(VectorPath(name));
    EXPECT_TRUE(bytes) << "missing test vector " << name;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

inline nlohmann::ordered_json VectorJson(const std::string& name) {
    // A file that cannot be read is parsed as the text null; parsing an empty string would throw.
    return nlohmann::ordered_json::parse(tf::files::ReadText(VectorPath(name)).value_or("null"));
}

/// A fresh folder, removed with everything in it when the test ends.
class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        // The process id separates test processes and the counter separates folders within one; a
        // leftover from an earlier process with the same id is removed next.
        path = std::filesystem::temp_directory_path() /
               ("tf_save_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() {
        // Permissions are restored first, so a folder that a test made read-only can still be
        // emptied. The error_code overloads report failures without throwing, which matters in a
        // destructor.
        std::error_code error;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(path, error);
    }
    // A copy would delete the same folder while the other object still uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string Str() const { return path.string(); }
    std::string File(const std::string& name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};

/// Same members in the same order, same values; numbers that are not both integers compare as float32.
inline bool SameSaveJson(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b,
                         std::string& where) {
    // Numbers come before the type check because 1 and 1.0 have different JSON types. Two integers
    // compare exactly, as tick counts need, since float32 would merge neighbours. Otherwise 0.7
    // equals 0.699999988.
    if (a.is_number() && b.is_number()) {
        if (a.is_number_integer() && b.is_number_integer())
            return a.get<std::int64_t>() == b.get<std::int64_t>();
        return static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
    }
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        auto left = a.begin();
        auto right = b.begin();
        for (; left != a.end(); ++left, ++right) {
            if (left.key() != right.key()) {
                where += "." + left.key() + " vs " + right.key();
                return false;
            }
            if (!SameSaveJson(left.value(), right.value(), where)) {
                where = "." + left.key() + where;
                // The path grows from the inside out: a difference in Mode of entry 2 gives .Mode,
                // then [2].Mode, then .levelData[2].Mode.
                return false;
            }
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!SameSaveJson(a[i], b[i], where)) {
                where = "[" + std::to_string(i) + "]" + where;
                return false;
            }
        }
        return true;
    }
    return a == b;
}

inline ::testing::AssertionResult SameSaveJson(const nlohmann::ordered_json& a,
                                               const nlohmann::ordered_json& b) {
    std::string where;
    if (SameSaveJson(a, b, where)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "JSON differs at " << (where.empty() ? "top" : where);
}

} // namespace savetest
