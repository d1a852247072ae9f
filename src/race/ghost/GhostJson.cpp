#include "race/ghost/GhostJson.h"

#include <nlohmann/json.hpp>

namespace Pellam {
namespace {

using nlohmann::json;

json Vector(const glm::vec3& v) {
    return json{{"x", v.x}, {"y", v.y}, {"z", v.z}};
}

json Rotation(const glm::quat& q) {
    return json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}};
}

/// Reads `key` of `object` into `out` when present; throws json errors on a wrong type.
void Read(const json& object, const char* key, float& out) {
    if (const auto it = object.find(key); it != object.end()) {
        if (!it->is_number()) throw std::invalid_argument(std::string("\"") + key + "\" is not a number");
        out = it->get<float>();
    }
}

void ReadShot(const json& item, GhostShot& shot) {
    if (!item.is_object()) throw std::invalid_argument("a shot is not an object");
    Read(item, "timeMark", shot.timeMark);
    if (const auto pos = item.find("posMark"); pos != item.end()) {
        if (!pos->is_object()) throw std::invalid_argument("\"posMark\" is not an object");
        Read(*pos, "x", shot.posMark.x);
        Read(*pos, "y", shot.posMark.y);
        Read(*pos, "z", shot.posMark.z);
    }
    if (const auto rot = item.find("rotMark"); rot != item.end()) {
        if (!rot->is_object()) throw std::invalid_argument("\"rotMark\" is not an object");
        Read(*rot, "x", shot.rotMark.x);
        Read(*rot, "y", shot.rotMark.y);
        Read(*rot, "z", shot.rotMark.z);
        Read(*rot, "w", shot.rotMark.w);
    }
}

} // namespace

std::string GhostToJson(const GhostData& ghost) {
    json shots = json::array();
    for (const GhostShot& shot : ghost.ghostShots)
        shots.push_back({{"timeMark", shot.timeMark},
                         {"posMark", Vector(shot.posMark)},
                         {"rotMark", Rotation(shot.rotMark)}});
    return json{{"ghostShots", std::move(shots)}}.dump();
}

std::optional<GhostData> GhostFromJson(std::string_view text, std::string* error) {
    try {
        const json root = json::parse(text);
        if (!root.is_object()) throw std::invalid_argument("the ghost is not a JSON object");
        GhostData ghost;
        if (const auto shots = root.find("ghostShots"); shots != root.end()) {
            if (!shots->is_array()) throw std::invalid_argument("\"ghostShots\" is not an array");
            ghost.ghostShots.resize(shots->size());
            for (std::size_t i = 0; i < shots->size(); ++i)
                ReadShot((*shots)[i], ghost.ghostShots[i]);
        }
        return ghost;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

} // namespace Pellam
