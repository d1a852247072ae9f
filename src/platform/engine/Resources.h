#pragma once
// Resources: built-in content by path. Templates ("GameItem/Coin") are builders that fill a new
// object (Engine::Instantiate copies them); text assets are files under the content directory.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

class SceneObject;

/// Adds components and children to `root`, which is not yet awake.
using TemplateBuilder = std::function<void(SceneObject& root)>;

struct Template {
    std::string path;
    TemplateBuilder build;
};

class Resources {
public:
    explicit Resources(std::string contentDir = {}) : contentDir(std::move(contentDir)) {}

    void RegisterTemplate(std::string path, TemplateBuilder builder);
    /// The template at `path`, or nullptr when there is none.
    const Template* LoadTemplate(std::string_view path) const;

    /// Text of `path` (".json" or ".txt" appended when the bare path is no file).
    /// Paths that leave the content directory (absolute, "..") are refused. nullopt when missing.
    std::optional<std::string> LoadText(std::string_view path) const;
    const std::string& ContentDir() const { return contentDir; }
    /// From now on `path` reads `file`, wherever it is: a file the player named (a level file on
    /// the command line), not a path taken from content.
    void MountFile(std::string path, std::string file);
    void SetContentDir(std::string dir) { contentDir = std::move(dir); }

private:
    std::string contentDir;
    std::map<std::string, Template, std::less<>> templates;
    std::map<std::string, std::string, std::less<>> mounted;
};

} // namespace tf
