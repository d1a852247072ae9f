// Reading and checking content/art/bikes.json.
#include "art/ArtJson.h"
#include "art/ArtLoad.h"

#include <fmt/format.h>
#include <set>

namespace Pellam {

using nlohmann::json;

namespace {

// The names the file may use for a part's group; a new BikeGroup needs an entry here and a case in
// BuildBikeMeshes.
constexpr Choice<BikeGroup> kGroups[] = {
    {"chassis", BikeGroup::Chassis}, {"fork", BikeGroup::Fork}, {"swingarm", BikeGroup::Swingarm}};

// Appends the parts in file order. Without a list the bike has only its generated fork, steering
// and swingarm.
void ReadBikeParts(JsonFields& fields, const std::string& path, FaultSink& sink, BikeArt& bike) {
    const json* list = fields.Array("parts", false);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = fmt::format("{}.parts[{}]", path, i);
        const json& object = (*list)[i];
        if (!object.is_object()) return sink.Fail(at, "expected an object");
        BikePartDef def;
        // The group is the bike's business; the rest of the object is an ordinary part.
        json shape = object;
        // The group is read from the untouched object and then erased from the copy, so ReadPart
        // never meets a key that is not its own. A part without the key stays on the chassis.
        if (auto group = shape.find("group"); group != shape.end()) {
            JsonFields groupField(object, at, sink);
            ReadChoice(groupField, "group", kGroups, def.group);
            shape.erase(group);
        }
        def.part = ReadPart(shape, at, sink);
        // BuildBikeMeshes looks at `paint` only for chassis parts, so a painted fork or swingarm
        // part would never take the bike's paint.
        if (def.part.paint != PartPaint::Fixed && def.group != BikeGroup::Chassis)
            sink.Fail(at + ".color", "only chassis parts can be painted");
        bike.parts.push_back(std::move(def));
    }
}

/// Checks that the key points make a rideable bike of the expected size.
void CheckLayout(JsonFields& fields, const BikeArt& bike) {
    // Limits only the distance between the axles; the defaults give 0.70 + 0.68 = 1.38 m. The
    // fault names frontX, though backX can be the cause.
    if (bike.Wheelbase() < 1.2f || bike.Wheelbase() > 1.6f)
        fields.Fail("frontX", fmt::format("wheelbase {:.2f} m is outside 1.2 .. 1.6", bike.Wheelbase()));
    // Also keeps head and axle apart, since the builder normalises the vector between them to get
    // the fork's direction.
    if (bike.steeringHead.y <= bike.frontRadius) fields.Fail("steeringHead", "must be above the front axle");
    // Likewise gives the swingarm a length above zero to normalise.
    if (bike.swingarmPivot.x <= bike.backX) fields.Fail("swingarmPivot", "must be ahead of the back axle");
    if (bike.handlebar.y <= bike.steeringHead.y - 0.2f)
        fields.Fail("handlebar", "must be near or above the steering head");
}

// Returns a bike even after a fault, with some values perhaps still at their defaults, so the
// caller must ask the sink before using it.
BikeArt ReadBike(const json& object, const std::string& path, FaultSink& sink) {
    BikeArt bike;
    JsonFields fields(object, path, sink);
    fields.Require("ID");
    fields.Read("ID", bike.ID);
    // The ID starts at 0, so one that was never read fails here too.
    if (bike.ID < 1) fields.Fail("ID", "must be 1 or more");
    std::string name; // for readers of the file only
    fields.Read("name", name);
    fields.Read("style", bike.style);
    fields.Read("frontX", bike.frontX);
    fields.Read("backX", bike.backX);
    ReadInRange(fields, "frontRadius", bike.frontRadius, 0.15f, 0.45f);
    ReadInRange(fields, "backRadius", bike.backRadius, 0.15f, 0.45f);
    ReadPoint(fields, "steeringHead", bike.steeringHead);
    ReadPoint(fields, "swingarmPivot", bike.swingarmPivot);
    ReadPoint(fields, "handlebar", bike.handlebar);
    ReadInRange(fields, "barWidth", bike.barWidth, 0.3f, 1.2f);
    ReadInRange(fields, "forkSpread", bike.forkSpread, 0.03f, 0.4f);
    ReadInRange(fields, "forkRadius", bike.forkRadius, 0.01f, 0.08f);
    ReadInRange(fields, "swingarmSpread", bike.swingarmSpread, 0.03f, 0.4f);
    fields.Read("twinWheels", bike.twinWheels);
    ReadInRange(fields, "trackHalf", bike.trackHalf, 0.15f, 0.6f);
    ReadColour(fields, "forkColor", bike.forkColour);
    ReadColour(fields, "sliderColor", bike.sliderColour);
    ReadColour(fields, "swingarmColor", bike.swingarmColour);
    ReadColour(fields, "barColor", bike.barColour);
    ReadBikeParts(fields, path, sink, bike);
    fields.Finish();
    // Compares values with each other, which means something only once each has been read without
    // a fault.
    if (!sink.Failed()) CheckLayout(fields, bike);
    return bike;
}

} // namespace

// All or nothing: the result holds either every bike or the fault.
CatalogueResult<std::vector<BikeArt>> ParseBikeArt(std::string_view text, const std::string& file) {
    FaultSink sink(file);
    std::vector<BikeArt> bikes;
    std::set<std::int32_t> ids;
    if (auto top = ParseObject(text, sink)) {
        JsonFields fields(*top, "", sink);
        if (const json* list = ReadObjectList(fields, "bikes"))
            for (std::size_t i = 0; i < list->size() && !sink.Failed(); ++i) {
                const std::string path = fmt::format("bikes[{}]", i);
                bikes.push_back(ReadBike((*list)[i], path, sink));
                // IDs must be unique in the file: for 3, 5, 3 the fault is at bikes[2].ID.
                if (!ids.insert(bikes.back().ID).second) sink.Fail(path + ".ID", "duplicate ID");
            }
        fields.Finish();
    }
    if (sink.Failed()) return {std::nullopt, sink.Fault()};
    return {std::move(bikes), std::nullopt};
}

} // namespace Pellam
