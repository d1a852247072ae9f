/*
 * Converts level content between JSON text and TerrainLevelData and checks that a level can be
 * built from it. Loading maps the catalogue's name to a file, reads its text, parses it and then
 * checks it; a fault at any of these steps gives an error and no data. The nested readers share
 * one FaultSink and hand their path down, so that a fault names its place in the file. Writing
 * builds each record as ordered JSON and joins the records by hand to control the line layout.
 */
#include "race/content/TerrainLevelJson.h"

#include "data/catalogue/JsonFields.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <cmath>
#include <fmt/format.h>

namespace Pellam {
namespace {

using nlohmann::json;
using ordered = nlohmann::ordered_json;

// --- reading -----------------------------------------------------------------------------------

SplinePoint ReadPoint(const json& object, std::string path, FaultSink& sink) {
    // Serves both spline points and level objects, which share one record; rules that concern only
    // objects, such as a name being required, are left to CheckTerrainLevelData.
    JsonFields f(object, std::move(path), sink);
    SplinePoint point;
    f.Read("ID", point.ID);
    f.Read("Name", point.Name);
    f.Read("Position", point.Position);
    f.Read("Rotation", point.Rotation);
    // The 3 matches the HandleType values 0 to 2, as the 2 for CombinationType matches Add and
    // Subtract; a new enumerator needs the number raised with it.
    f.ReadNumbered("HandleType", point.HandleType, 3);
    f.Read("Handle1Pos", point.Handle1Pos);
    f.Read("Handle2Pos", point.Handle2Pos);
    f.Finish();
    return point;
}

SplineShape ReadShape(const json& object, std::string path, FaultSink& sink) {
    JsonFields f(object, std::move(path), sink);
    SplineShape shape;
    f.Read("Mode2D", shape.Mode2D);
    f.ReadNumbered("CombinationType", shape.CombinationType, 2);
    f.Read("Position", shape.Position);
    f.Read("Rotation", shape.Rotation);
    f.ForEach("Points",
              [&](const json& p, std::string at) { shape.Points.push_back(ReadPoint(p, at, sink)); });
    f.Finish();
    return shape;
}

BridgePoint ReadBridge(const json& object, std::string path, FaultSink& sink) {
    JsonFields f(object, std::move(path), sink);
    BridgePoint bridge;
    f.Read("Position", bridge.Position);
    f.Read("Rotation", bridge.Rotation);
    f.Read("Scale", bridge.Scale);
    f.Read("Pos1", bridge.Pos1);
    f.Read("Handle1", bridge.Handle1);
    f.Read("Pos2", bridge.Pos2);
    f.Read("Handle2", bridge.Handle2);
    f.Finish();
    return bridge;
}

FolliagePos ReadFoliage(const json& object, std::string path, FaultSink& sink) {
    JsonFields f(object, std::move(path), sink);
    FolliagePos foliage;
    f.ForEach("Position", [&](const json& p, std::string at) {
        // Pushed even if ReadVector reports a fault and leaves it at zero; ParseTerrainLevelData
        // returns no data once the sink has failed.
        glm::vec3 position{0.0f};
        ReadVector(p, std::move(at), sink, position);
        foliage.Position.push_back(position);
    });
    f.Finish();
    return foliage;
}

// --- writing -----------------------------------------------------------------------------------

double Rounded(float value) {
    // Keeps four decimals, a tenth of a millimetre for positions. Rounding happens in double so
    // that the text stays short: 0.1f widens to about 0.1000000015, scales to 1000.000015, rounds
    // to 1000 and is written as 0.1. A value such as -0.00001 rounds to negative zero, which
    // equals 0.0 and is replaced by the positive one.
    const double r = std::round(static_cast<double>(value) * 10000.0) / 10000.0;
    return r == 0.0 ? 0.0 : r; // no "-0.0" in files
}

ordered Vector(const glm::vec3& v) {
    return ordered{{"x", Rounded(v.x)}, {"y", Rounded(v.y)}, {"z", Rounded(v.z)}};
}

ordered Point(const SplinePoint& p) {
    // The ordered type writes keys in the sequence given here; plain nlohmann json would sort them
    // and put Handle1Pos first.
    return ordered{{"ID", p.ID},
                   {"Name", p.Name},
                   {"Position", Vector(p.Position)},
                   {"Rotation", Vector(p.Rotation)},
                   {"HandleType", static_cast<std::int32_t>(p.HandleType)},
                   {"Handle1Pos", Vector(p.Handle1Pos)},
                   {"Handle2Pos", Vector(p.Handle2Pos)}};
}

ordered Shape(const SplineShape& s) {
    // Made an array explicitly, because a default-constructed value is null and a shape without
    // points would then hold null instead of [].
    ordered points = ordered::array();
    for (const SplinePoint& p : s.Points)
        points.push_back(Point(p));
    return ordered{{"Mode2D", s.Mode2D},
                   {"CombinationType", static_cast<std::int32_t>(s.CombinationType)},
                   {"Position", Vector(s.Position)},
                   {"Rotation", Vector(s.Rotation)},
                   {"Points", std::move(points)}};
}

ordered Bridge(const BridgePoint& b) {
    return ordered{{"Position", Vector(b.Position)}, {"Rotation", Vector(b.Rotation)},
                   {"Scale", Vector(b.Scale)},       {"Pos1", Vector(b.Pos1)},
                   {"Handle1", Vector(b.Handle1)},   {"Pos2", Vector(b.Pos2)},
                   {"Handle2", Vector(b.Handle2)}};
}

} // namespace

CatalogueResult<TerrainLevelData> ParseTerrainLevelData(std::string_view file, std::string_view text) {
    FaultSink sink{std::string(file)};
    TerrainLevelData data;
    if (auto root = ParseObject(text, sink)) {
        JsonFields f(*root, "", sink);
        f.ForEach("Shapes",
                  [&](const json& s, std::string at) { data.Shapes.push_back(ReadShape(s, at, sink)); });
        f.ForEach("Objects",
                  [&](const json& o, std::string at) { data.Objects.push_back(ReadPoint(o, at, sink)); });
        f.ForEach("foliagePos", [&](const json& o, std::string at) {
            data.foliagePos.push_back(ReadFoliage(o, at, sink));
        });
        f.ForEach("Bridges",
                  [&](const json& b, std::string at) { data.Bridges.push_back(ReadBridge(b, at, sink)); });
        f.Finish();
    }
    // Asked once, after all four lists were read. Whatever was collected by then is dropped on a
    // fault, so a result carries either data or an error, not both.
    if (sink.Failed()) return {std::nullopt, sink.Fault()};
    return {std::move(data), std::nullopt};
}

// ParseTerrainLevelData can read the result back, but coordinates return only to the four decimals
// that Rounded keeps, so a level compared with its re-read copy may differ slightly.
std::string WriteTerrainLevelData(const TerrainLevelData& data) {
    // One list element per line: the files stay small and diff well when a level is re-tuned.
    std::string out = "{\n";
    // Writes one top-level list. Separators go before each element except the first, and `last`
    // leaves out the comma after the closing bracket, which JSON does not allow before the final
    // brace. With a count of 0 the list closes on the same line, as in "Bridges": [].
    auto list = [&](std::string_view key, std::size_t count, auto element, bool last) {
        out += fmt::format(" \"{}\": [", key);
        for (std::size_t i = 0; i < count; ++i)
            out += (i ? ",\n  " : "\n  ") + element(i);
        out += count ? "\n ]" : "]";
        out += last ? "\n" : ",\n";
    };
    list(
        "Shapes", data.Shapes.size(),
        [&](std::size_t i) {
            const SplineShape& shape = data.Shapes[i];
            ordered head = Shape(shape);
            // The points are taken out so that the shape's own fields fit on one line. dump() then
            // ends in the object's closing brace; pop_back removes just that brace, the points are
            // appended one per line, and "]}" closes both the array and the object.
            head.erase("Points");
            std::string text = head.dump();
            text.pop_back();
            text += ", \"Points\": [";
            for (std::size_t p = 0; p < shape.Points.size(); ++p)
                text += (p ? ",\n   " : "\n   ") + Point(shape.Points[p]).dump();
            return text + "\n  ]}";
        },
        false);
    list(
        "Objects", data.Objects.size(), [&](std::size_t i) { return Point(data.Objects[i]).dump(); }, false);
    list(
        "foliagePos", data.foliagePos.size(),
        [&](std::size_t i) {
            // Built by hand for the same layout, one position per line. A set without positions
            // becomes {"Position": []} on a single line.
            std::string text = "{\"Position\": [";
            const std::vector<glm::vec3>& positions = data.foliagePos[i].Position;
            for (std::size_t p = 0; p < positions.size(); ++p)
                text += (p ? ",\n   " : "\n   ") + Vector(positions[p]).dump();
            return text + (positions.empty() ? "]}" : "\n  ]}");
        },
        false);
    list(
        "Bridges", data.Bridges.size(), [&](std::size_t i) { return Bridge(data.Bridges[i]).dump(); }, true);
    return out + "}\n";
}

// Covers rules that well-formed JSON can still break. ParseTerrainLevelData does not call it, so a
// caller that parses text directly must run this check itself. An empty result means that no rule
// was broken.
std::optional<CatalogueError> CheckTerrainLevelData(std::string_view file, const TerrainLevelData& data) {
    FaultSink sink{std::string(file)};
    // The builder keeps one start and one finish; a second of either is an authoring mistake that
    // would silently move the start (or leave a finish that ends nothing).
    std::optional<std::size_t> start, finish;
    // Remembers the index of the first object of a name and faults each later one against it. With
    // StartPoint at Objects 2 and 7, the fault is placed at Objects[7].Name and its text points
    // back to Objects[2].
    auto once = [&](std::optional<std::size_t>& first, std::size_t i, std::string_view name) {
        if (first)
            sink.Fail(fmt::format("Objects[{}].Name", i),
                      fmt::format("a second \"{}\" (the first is Objects[{}]); a level has exactly one", name,
                                  *first));
        else
            first = i;
    };
    for (std::size_t i = 0; i < data.Objects.size(); ++i) {
        const std::string& name = data.Objects[i].Name;
        if (name.empty())
            sink.Fail(fmt::format("Objects[{}].Name", i), "a level object needs a template name");
        // The match is exact and case-sensitive: "startpoint" counts as an ordinary object and the
        // level is then reported as having no start.
        if (name == "StartPoint") once(start, i, name);
        if (name == "FinishPoint") once(finish, i, name);
    }
    if (!start) sink.Fail("Objects", "no \"StartPoint\" object");
    if (!finish) sink.Fail("Objects", "no \"FinishPoint\" object");
    if (data.Shapes.empty()) sink.Fail("Shapes", "a level needs ground");
    for (std::size_t i = 0; i < data.Shapes.size(); ++i)
        if (data.Shapes[i].Points.size() < 3)
            sink.Fail(fmt::format("Shapes[{}].Points", i), "a closed shape needs at least three points");
    // Counts the lists, not their contents: three empty lists pass, and so does a fourth. The sets
    // are told apart by index alone, so a level without bushes still needs an empty list in second
    // place.
    if (data.foliagePos.size() < 3)
        sink.Fail("foliagePos", "needs one list per foliage set (Trees, Bushes, Grass)");
    return sink.Fault();
}

// Maps "Levels/Mode1/Level3" to "levels/Mode1/Level3.json". Only a leading "Levels/" is changed,
// and a name that already has the lower-case folder and the suffix comes back as it was, so
// applying this twice does no harm.
std::string LevelContentFile(std::string_view terrainData) {
    constexpr std::string_view folder = "Levels/";
    std::string file(terrainData);
    if (file.starts_with(folder)) file.replace(0, folder.size(), "levels/");
    if (!file.ends_with(".json")) file += ".json";
    return file;
}

CatalogueResult<TerrainLevelData> ReadTerrainLevelData(const tf::Resources& resources,
                                                       std::string_view terrainData) {
    const std::string file = LevelContentFile(terrainData);
    const std::optional<std::string> text = resources.LoadText(file);
    if (!text) return {std::nullopt, CatalogueError{file, "", "no such level content"}};
    CatalogueResult<TerrainLevelData> parsed = ParseTerrainLevelData(file, *text);
    // Must come before the check below, which dereferences the value; after a parse fault there is
    // none.
    if (parsed.error) return parsed;
    // Returns a new result without the parsed data, so a level that breaks a rule does not reach
    // the caller beside its error.
    if (auto fault = CheckTerrainLevelData(file, *parsed.value)) return {std::nullopt, std::move(fault)};
    return parsed;
}

std::optional<TerrainLevelData> LoadTerrainLevelData(const tf::Resources& resources,
                                                     std::string_view terrainData) {
    CatalogueResult<TerrainLevelData> read = ReadTerrainLevelData(resources, terrainData);
    if (read.error) tf::Log::Error("[Level] " + read.error->Message());
    // Empty after any fault, which has been logged by then; a caller that needs the reason itself
    // uses ReadTerrainLevelData.
    return std::move(read.value);
}

} // namespace Pellam
