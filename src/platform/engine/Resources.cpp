/*
 * Finds templates in a map and reads text from disk. A text path is looked up among the mounted
 * files first, which skip the path check; any other must pass that check before it is joined to
 * the content directory.
 */
#include "engine/Resources.h"

#include "engine/Log.h"
#include "io/Files.h"

#include <filesystem>
#include <fmt/format.h>

namespace tf {
namespace {

// Judges the text of the path alone: "a/../b" is refused although it would stay inside, while
// "a..b" passes because only a whole part equal to ".." counts.
bool IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return files::ReadText(file.string());
}

} // namespace

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    // Copies path, because the next line moves it into the map key.
    Template entry{path, std::move(builder)};
    templates.insert_or_assign(std::move(path), std::move(entry));
}

const Template* Resources::LoadTemplate(std::string_view path) const {
    auto it = templates.find(path);
    return it == templates.end() ? nullptr : &it->second;
}

void Resources::MountFile(std::string path, std::string file) {
    mounted.insert_or_assign(std::move(path), std::move(file));
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    // A mounted file that cannot be read gives nullopt, with no second try in the content
    // directory.
    if (auto it = mounted.find(path); it != mounted.end()) return ReadFile(it->second);
    if (!IsSafeRelative(path)) {
        Log::Warning(fmt::format("[Resources] refused path \"{}\": outside the content directory", path));
        return std::nullopt;
    }
    const std::filesystem::path base = std::filesystem::path(contentDir) / path;
    for (const char* extension : {"", ".json", ".txt"}) {
        std::filesystem::path candidate = base;
        candidate += extension;
        if (auto text = ReadFile(candidate)) return text;
    }
    return std::nullopt;
}

} // namespace tf
