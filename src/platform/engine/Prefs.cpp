/*
 * Keeps typed settings in a map that is filled from the JSON file once, at construction, and
 * written back as a whole by Save. The typed setters go through Set, which raises the dirty flag
 * only on a real change, and Save does nothing while that flag is down. Each entry is stored with
 * its type name, so a float that happens to be whole is read back as a float.
 */
#include "engine/Prefs.h"

#include "engine/Log.h"
#include "io/Files.h"

#include <filesystem>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tf {
namespace {
using Json = nlohmann::json;
// Indexed by Value::index(), so the order must match the alternatives of the variant.
constexpr const char* kTypes[] = {"int", "float", "string"};
} // namespace

Prefs::Prefs(std::string path) : path(std::move(path)) {
    if (!this->path.empty()) Load();
}

void Prefs::Load() {
    auto text = files::ReadText(path);
    if (!text) return;
    // With exceptions turned off, a parse failure gives a discarded value, which is no object and
    // so counts as damaged.
    Json json = Json::parse(*text, nullptr, false);
    bool valid = json.is_object();
    for (auto it = valid ? json.begin() : json.end(); it != json.end() && valid; ++it) {
        const Json& entry = it.value();
        if (!entry.is_object() || !entry.contains("type") || !entry.contains("value"))
            valid = false;
        else if (entry["type"] == "int" && entry["value"].is_number_integer())
            values[it.key()] = entry["value"].get<int>();
        else if (entry["type"] == "float" && entry["value"].is_number())
            values[it.key()] = entry["value"].get<float>();
        else if (entry["type"] == "string" && entry["value"].is_string())
            values[it.key()] = entry["value"].get<std::string>();
        else
            valid = false;
    }
    if (valid) return;
    // One bad entry rejects the whole file, so the entries read before it are dropped too.
    values.clear();
    std::error_code error;
    std::filesystem::copy_file(path, path + ".corrupt", std::filesystem::copy_options::overwrite_existing,
                               error);
    Log::Warning(fmt::format("[Prefs] {} is damaged; kept as {}.corrupt, settings start empty", path, path));
}

int Prefs::GetInt(std::string_view key, int fallback) const {
    auto it = values.find(key);
    // A key stored under another type gives the fallback, without conversion: after SetInt("a",
    // 1), GetFloat("a", 0.5f) returns 0.5.
    return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                         : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    auto it = values.find(key);
    return it != values.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second)
                                                                           : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values.find(key);
    if (it != values.end() && std::holds_alternative<std::string>(it->second))
        return std::get<std::string>(it->second);
    return std::string(fallback);
}

void Prefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void Prefs::Set(std::string_view key, Value value) {
    auto it = values.find(key);
    // Variants are equal only when type and value both match, so replacing int 1 with float 1
    // still counts as a change.
    if (it != values.end() && it->second == value) return;
    values.insert_or_assign(std::string(key), std::move(value));
    dirty = true;
}

bool Prefs::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    dirty = true;
}

void Prefs::DeleteAll() {
    // An earlier unsaved change stays pending, while clearing an already empty map causes no
    // write.
    dirty = dirty || !values.empty();
    values.clear();
}

bool Prefs::Save() {
    if (!dirty) return true;
    if (path.empty()) {
        dirty = false;
        return true;
    }
    Json json = Json::object();
    for (const auto& entry : values) {
        const Value& value = entry.second;
        std::visit(
            [&](const auto& v) {
                json[entry.first] = {{"type", kTypes[value.index()]}, {"value", v}};
            },
            value);
    }
    if (!files::WriteAtomically(path, json.dump(2) + "\n")) return false;
    // Reached only after a successful write; after a failure the flag stays set and the next Save
    // tries again.
    dirty = false;
    return true;
}

} // namespace tf
