// Reading one primitive part of an art file.
#include "art/ArtJson.h"

#include <fmt/format.h>

namespace Pellam {

using nlohmann::json;

namespace {

struct ShapeName {
    std::string_view name;
    PartShape shape;
};
// Names match exactly, case included. A new shape needs a row here as well as cases in
// ReadGeometry and AddOnce.
constexpr ShapeName kShapes[] = {{"box", PartShape::Box},           {"sphere", PartShape::Sphere},
                                 {"cylinder", PartShape::Cylinder}, {"capsule", PartShape::Capsule},
                                 {"cone", PartShape::Cone},         {"torus", PartShape::Torus},
                                 {"prism", PartShape::Prism}};

// An unknown or missing name leaves the default Box in `part`, so ReadGeometry then reads the
// object as a box.
void ReadShape(JsonFields& fields, PartDef& part) {
    fields.Require("shape");
    std::string name;
    fields.Read("shape", name);
    for (const ShapeName& s : kShapes)
        if (s.name == name) {
            part.shape = s.shape;
            return;
        }
    // Without the Has test a missing shape would also be reported as an unknown one with an empty
    // name.
    if (fields.Has("shape")) fields.Fail("shape", "unknown shape \"" + name + "\"");
}

// The two paint words leave part.colour alone, since VertexColour ignores it for them; without a
// "color" field the part stays Fixed and white.
void ReadPaint(JsonFields& fields, PartDef& part) {
    if (!fields.Has("color")) return;
    std::string text;
    fields.Read("color", text);
    if (text == "paint")
        part.paint = PartPaint::Body;
    else if (text == "paintDark")
        part.paint = PartPaint::BodyDark;
    else if (auto colour = ParseHexColour(text))
        part.colour = *colour;
    else
        fields.Fail("color",
                    "expected \"paint\", \"paintDark\" or a colour \"#rrggbb\", got \"" + text + "\"");
}

void ReadOutline(JsonFields& fields, PartDef& part) {
    const json* points = fields.Array("points", true);
    if (!points) return;
    for (const json& p : *points) {
        // One bad entry ends the read: the points before it stay in `part`, and the convexity test
        // is skipped so that it adds no second fault.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return fields.Fail("points", "expected a list of [x, y]");
        part.points.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
    if (!IsConvex(part.points)) fields.Fail("points", "the outline must be a convex polygon");
}

void ReadGeometry(JsonFields& fields, PartDef& part) {
    switch (part.shape) {
    case PartShape::Box:
    case PartShape::Sphere:
        ReadPoint(fields, "at", part.at);
        ReadPoint(fields, "size", part.size);
        fields.Read("angle", part.angle);
        if (part.size.x <= 0 || part.size.y <= 0 || part.size.z <= 0)
            fields.Fail("size", "every edge must be longer than zero");
        break;
    case PartShape::Cylinder:
    case PartShape::Capsule:
    case PartShape::Cone:
        fields.Require("from");
        fields.Require("to");
        ReadPoint(fields, "from", part.from);
        ReadPoint(fields, "to", part.to);
        ReadInRange(fields, "radius", part.radius, 0.001f, 2.0f);
        // The default of -1, which means the same as `radius`, lies outside this range; 0 is
        // allowed and tapers to a point.
        if (part.shape == PartShape::Cylinder) ReadInRange(fields, "endRadius", part.endRadius, 0.0f, 2.0f);
        if (glm::distance(part.from, part.to) < 1e-4f) fields.Fail("to", "must differ from \"from\"");
        break;
    case PartShape::Torus:
        ReadPoint(fields, "at", part.at);
        ReadPoint(fields, "axis", part.axis);
        ReadInRange(fields, "radius", part.radius, 0.001f, 2.0f);
        ReadInRange(fields, "tube", part.tube, 0.001f, 1.0f);
        // AddOnce aims FrameAlong from `at` to `at + axis`, so the length is free, but a zero axis
        // would give no direction.
        if (glm::length(part.axis) < 1e-4f) fields.Fail("axis", "must not be zero");
        break;
    case PartShape::Prism:
        ReadOutline(fields, part);
        fields.Read("z", part.z);
        ReadInRange(fields, "depth", part.depth, 0.001f, 2.0f);
        break;
    }
}

} // namespace

// The shape comes first because ReadGeometry switches on it, and Finish comes after the last read.
// The part is returned even when faults went to `sink`, with defaults or rejected values still in
// it, so getting one back does not prove that it is valid.
PartDef ReadPart(const json& object, const std::string& path, FaultSink& sink) {
    PartDef part;
    JsonFields fields(object, path, sink);
    ReadShape(fields, part);
    ReadGeometry(fields, part);
    ReadInRange(fields, "sides", part.sides, 3, 32);
    ReadPaint(fields, part);
    fields.Read("mirror", part.mirror);
    fields.Finish();
    return part;
}

void ReadParts(JsonFields& fields, std::string_view key, const std::string& path, FaultSink& sink,
               std::vector<PartDef>& out) {
    const json* list = fields.Array(key, false);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Faults carry the full place in the file: path "a", key "b" and index 2 give "a.b[2]",
        // and an empty path gives "b[2]".
        const std::string at = fmt::format("{}{}{}[{}]", path, path.empty() ? "" : ".", key, i);
        // The first entry that is not an object ends the list; parts read before it stay in `out`,
        // which is appended to and not cleared.
        if (!(*list)[i].is_object()) {
            sink.Fail(at, "expected an object");
            return;
        }
        out.push_back(ReadPart((*list)[i], at, sink));
    }
}

} // namespace Pellam
