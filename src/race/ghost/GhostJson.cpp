/*
 * Converts a ghost to JSON text and back. Writing appends directly to one string; reading parses
 * the whole text into a tree and then copies it shot by shot. The reading helpers report a bad
 * value by throwing, and GhostFromJson turns the exception into its error text. The ghost is
 * filled in a local, so a failure halfway hands nothing out.
 */
#include "race/ghost/GhostJson.h"

#include <cmath>
#include <fmt/format.h>
#include <iterator>
#include <nlohmann/json.hpp>

namespace Pellam {
namespace {

using nlohmann::json;

/// The shortest text that reads back as the same float (JSON has no NaN or infinity: 0).
void Number(std::string& out, float value) {
    fmt::format_to(std::back_inserter(out), "{}", std::isfinite(value) ? value : 0.0f);
}

// The keys written here are the ones ReadShot looks up; a renamed key would silently read back as
// the default.
void Shot(std::string& out, const GhostShot& shot) {
    const glm::vec3& p = shot.posMark;
    const glm::quat& q = shot.rotMark;
    out += R"({"timeMark":)";
    Number(out, shot.timeMark);
    out += R"(,"posMark":{"x":)";
    Number(out, p.x);
    out += R"(,"y":)";
    Number(out, p.y);
    out += R"(,"z":)";
    Number(out, p.z);
    out += R"(},"rotMark":{"x":)";
    Number(out, q.x);
    out += R"(,"y":)";
    Number(out, q.y);
    out += R"(,"z":)";
    Number(out, q.z);
    out += R"(,"w":)";
    Number(out, q.w);
    out += "}}";
}

/// Reads `key` of `object` into `out` when present; throws json errors on a wrong type.
void Read(const json& object, const char* key, float& out) {
    if (const auto it = object.find(key); it != object.end()) {
        // get<float> alone would accept true as 1. A null is refused too: only an absent key keeps
        // the default.
        if (!it->is_number()) throw std::invalid_argument(std::string("\"") + key + "\" is not a number");
        out = it->get<float>();
    }
}

void ReadShot(const json& item, GhostShot& shot) {
    // find on a non-object just reports "not found", so without this test a shot such as 5 would
    // pass as a default one.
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
    // Written by hand: floats in their shortest form keep a one-minute ghost small and exact.
    std::string out = R"({"ghostShots":[)";
    // 110 characters per shot is an estimate that spares regrowing: 3600 shots reserve about 396
    // kB. Longer shots still fit, as the string grows.
    out.reserve(out.size() + ghost.ghostShots.size() * 110);
    for (std::size_t i = 0; i < ghost.ghostShots.size(); ++i) {
        if (i > 0) out += ',';
        Shot(out, ghost.ghostShots[i]);
    }
    out += "]}";
    return out;
}

std::optional<GhostData> GhostFromJson(std::string_view text, std::string* error) {
    try {
        const json root = json::parse(text);
        if (!root.is_object()) throw std::invalid_argument("the ghost is not a JSON object");
        GhostData ghost;
        // An object without the key is a valid ghost with no shots, so callers test for an empty
        // list.
        if (const auto shots = root.find("ghostShots"); shots != root.end()) {
            if (!shots->is_array()) throw std::invalid_argument("\"ghostShots\" is not an array");
            // The new shots carry the defaults that keys missing from the text leave in place.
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
