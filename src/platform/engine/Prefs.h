#pragma once
// Prefs: the player's key-value settings (ints, floats, strings), kept in a JSON file.
// Changes are written by Save() (the engine also saves dirty prefs at the end of each frame),
// always by replacing the file atomically. A damaged file is logged, kept as "<file>.corrupt",
// and the settings start empty.

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace tf {

class Prefs {
public:
    /// `path` empty: settings live in memory only (tests).
    explicit Prefs(std::string path = {});

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    bool IsDirty() const { return dirty; }
    /// Writes the file if anything changed. Returns false when the write failed.
    bool Save();

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void Set(std::string_view key, Value value);

    std::string path;
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
};

} // namespace tf
