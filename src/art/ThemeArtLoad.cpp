// Reading and checking content/art/themes.json.
#include "art/ArtJson.h"
#include "art/ArtLoad.h"
#include "data/catalogue/EnumNames.h"

#include <fmt/format.h>
#include <set>

namespace Pellam {

using nlohmann::json;

namespace {

constexpr Choice<TreeStyle> kTrees[] = {{"broadleaf", TreeStyle::Broadleaf},
                                        {"pine", TreeStyle::Pine},
                                        {"palm", TreeStyle::Palm},
                                        {"crystal", TreeStyle::Crystal},
                                        {"snowpine", TreeStyle::SnowPine}};

/// Every colour of a theme is required: a theme that forgot one would silently look like another.
constexpr std::string_view kColourKeys[] = {"groundTop", "groundSide", "skyTop", "skyBottom",
                                            "trunk",     "leaves",     "grass",  "accent"};

// Replaces the default leaves with the listed colours. A fault may leave the list partly filled,
// which does no harm because ParseThemeArt then returns no themes.
void ReadLeaves(JsonFields& fields, ThemeArt& theme) {
    const json* list = fields.Array("leaves", true);
    if (!list) return;
    if (list->empty()) return fields.Fail("leaves", "needs at least one colour");
    // Without this the built-in green would stay in front of the theme's own colours.
    theme.leaves.clear();
    for (const json& item : *list) {
        // The type is tested first, since get<std::string>() throws on a value that is not a
        // string.
        auto colour = item.is_string() ? ParseHexColour(item.get<std::string>()) : std::nullopt;
        if (!colour) return fields.Fail("leaves", "expected a list of colours \"#rrggbb\"");
        theme.leaves.push_back(*colour);
    }
}

// Returns a theme even when a field was faulty; faults travel through `sink`, which the caller
// must check before using the result.
ThemeArt ReadTheme(const json& object, const std::string& path, FaultSink& sink) {
    ThemeArt theme;
    JsonFields fields(object, path, sink);
    fields.Require("name");
    fields.Read("name", theme.name);
    for (std::string_view key : kColourKeys)
        fields.Require(key);
    ReadColour(fields, "groundTop", theme.groundTop);
    ReadColour(fields, "groundSide", theme.groundSide);
    ReadColour(fields, "skyTop", theme.skyTop);
    ReadColour(fields, "skyBottom", theme.skyBottom);
    ReadColour(fields, "trunk", theme.trunk);
    ReadLeaves(fields, theme);
    ReadColour(fields, "grass", theme.grass);
    ReadColour(fields, "accent", theme.accent);
    // The tree is not among the required keys, and the theme starts out as Broadleaf.
    ReadChoice(fields, "tree", kTrees, theme.tree);
    fields.Finish();
    return theme;
}

} // namespace

// Returns either the themes in file order or a fault, never both. The duplicate check and the
// final sweep over ThemeNames together ensure that a successful result has exactly one entry for
// each listed name, so a newly listed name also needs an entry in the file.
CatalogueResult<std::vector<ThemeArt>> ParseThemeArt(std::string_view text, const std::string& file) {
    FaultSink sink(file);
    std::vector<ThemeArt> themes;
    std::set<THEME_NAME> names;
    if (auto top = ParseObject(text, sink)) {
        JsonFields fields(*top, "", sink);
        if (const json* list = ReadObjectList(fields, "themes"))
            for (std::size_t i = 0; i < list->size() && !sink.Failed(); ++i) {
                // Names the entry in fault messages: a repeated name in the third theme is
                // reported at themes[2].name.
                const std::string path = fmt::format("themes[{}]", i);
                themes.push_back(ReadTheme((*list)[i], path, sink));
                if (!names.insert(themes.back().name).second) sink.Fail(path + ".name", "duplicate theme");
            }
        fields.Finish();
        // Runs after the whole list has been read, and is skipped after a fault because unread
        // themes would look like absent ones.
        for (const EnumName<THEME_NAME>& theme : ThemeNames)
            if (!sink.Failed() && !names.contains(theme.value))
                sink.Fail("themes", "no entry for " + std::string(theme.name));
    }
    if (sink.Failed()) return {std::nullopt, sink.Fault()};
    return {std::move(themes), std::nullopt};
}

} // namespace Pellam
