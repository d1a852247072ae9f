// Reading and checking content/art/riders.json, helmets.json and wheels.json.
#include "art/ArtJson.h"
#include "art/ArtLoad.h"

#include <fmt/format.h>
#include <set>

namespace Pellam {

using nlohmann::json;

namespace {

// These strings are the spellings used in the data file, so renaming one breaks files that use it.
constexpr Choice<tf::RiderBone> kBones[] = {{"HeadBone", tf::RiderBone::Head},
                                            {"TorsoBone", tf::RiderBone::Torso},
                                            {"RightUpperArmBone", tf::RiderBone::RightUpperArm},
                                            {"RightLowerArmBone", tf::RiderBone::RightLowerArm},
                                            {"RightUpperLegBone", tf::RiderBone::RightUpperLeg},
                                            {"RightLowerLegBone", tf::RiderBone::RightLowerLeg},
                                            {"LeftUpperArmBone", tf::RiderBone::LeftUpperArm},
                                            {"LeftLowerArmBone", tf::RiderBone::LeftLowerArm},
                                            {"LeftUpperLegBone", tf::RiderBone::LeftUpperLeg},
                                            {"LeftLowerLegBone", tf::RiderBone::LeftLowerLeg}};
constexpr Choice<HelmetStyle> kHelmetStyles[] = {
    {"full", HelmetStyle::Full}, {"motocross", HelmetStyle::Motocross}, {"open", HelmetStyle::Open}};
constexpr Choice<RimStyle> kRimStyles[] = {
    {"spokes", RimStyle::Spokes}, {"disc", RimStyle::Disc}, {"star", RimStyle::Star}};

// Without an "extras" array the rider keeps an empty list. An entry that is not an object ends the
// reading at once; after other faults the loop goes on, and ParseItems later drops the whole
// result.
void ReadRiderExtras(JsonFields& fields, const std::string& path, FaultSink& sink, RiderArt& rider) {
    const json* list = fields.Array("extras", false);
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The path grows from the rider's own, for example "riders[2].extras[0]", so a fault
        // points at the exact entry.
        const std::string at = fmt::format("{}.extras[{}]", path, i);
        if (!(*list)[i].is_object()) return sink.Fail(at, "expected an object");
        // A copy, because the "bone" key is taken out below while the parsed document stays as it
        // was.
        json shape = (*list)[i];
        RiderExtra extra;
        // Reads from the original entry, which still has its "bone" key. There is no Finish call
        // here, since the other keys of the object belong to the part and are left to ReadPart.
        JsonFields boneField((*list)[i], at, sink);
        boneField.Require("bone");
        ReadChoice(boneField, "bone", kBones, extra.bone);
        shape.erase("bone");
        extra.part = ReadPart(shape, at, sink);
        rider.extras.push_back(std::move(extra));
    }
}

// Starts from RiderArt's own defaults and hands each member to a reader to fill. The ID is not set
// here: ParseItems does that for all three kinds of item.
RiderArt ReadRider(JsonFields& fields, const std::string& path, FaultSink& sink) {
    RiderArt rider;
    ReadColour(fields, "suit", rider.suit);
    ReadColour(fields, "trim", rider.trim);
    ReadColour(fields, "pants", rider.pants);
    ReadColour(fields, "skin", rider.skin);
    ReadColour(fields, "gloves", rider.gloves);
    ReadColour(fields, "boots", rider.boots);
    ReadInRange(fields, "bulk", rider.bulk, 0.7f, 1.4f);
    ReadRiderExtras(fields, path, sink, rider);
    return rider;
}

HelmetArt ReadHelmet(JsonFields& fields, const std::string& path, FaultSink& sink) {
    HelmetArt helmet;
    ReadChoice(fields, "style", kHelmetStyles, helmet.style);
    ReadColour(fields, "shell", helmet.shell);
    ReadColour(fields, "visor", helmet.visor);
    ReadColour(fields, "trim", helmet.trim);
    fields.Read("stripe", helmet.stripe);
    ReadParts(fields, "extras", path, sink, helmet.extras);
    return helmet;
}

// The path and sink go unused, but the parameters must stay: ParseItems calls its three readers
// with the same arguments.
WheelArt ReadWheel(JsonFields& fields, const std::string&, FaultSink&) {
    WheelArt wheel;
    ReadColour(fields, "tyre", wheel.tyre);
    ReadColour(fields, "rim", wheel.rim);
    ReadColour(fields, "hub", wheel.hub);
    ReadColour(fields, "spoke", wheel.spoke);
    ReadChoice(fields, "rimStyle", kRimStyles, wheel.rimStyle);
    ReadInRange(fields, "spokes", wheel.spokes, 3, 36);
    ReadInRange(fields, "knobs", wheel.knobs, 0, 48);
    ReadInRange(fields, "tyreDepth", wheel.tyreDepth, 0.03f, 0.14f);
    ReadInRange(fields, "tyreWidth", wheel.tyreWidth, 0.04f, 0.3f);
    return wheel;
}

/// The common frame of the three files: {"<key>": [{"ID": n, ...}, ...]} with unique IDs from 1.
template <typename Art, typename ReadOne>
CatalogueResult<std::vector<Art>> ParseItems(std::string_view text, const std::string& file,
                                             std::string_view key, ReadOne readOne) {
    // One sink serves the whole file, so a fault noted at any depth below shows up in Failed()
    // here.
    FaultSink sink(file);
    std::vector<Art> items;
    std::set<std::int32_t> ids;
    if (auto top = ParseObject(text, sink)) {
        JsonFields topFields(*top, "", sink);
        // If no list comes back the loop is skipped, and the sink alone decides between a fault
        // and an empty result. The loop also stops before the next item once a fault is noted.
        if (const json* list = ReadObjectList(topFields, key))
            for (std::size_t i = 0; i < list->size() && !sink.Failed(); ++i) {
                const std::string path = fmt::format("{}[{}]", key, i);
                JsonFields fields((*list)[i], path, sink);
                fields.Require("ID");
                // Zero lies below the lowest valid ID, so an ID that was never filled in cannot
                // pass the check further down.
                std::int32_t id = 0;
                fields.Read("ID", id);
                std::string name; // for readers of the file only
                fields.Read("name", name);
                Art art = readOne(fields, path, sink);
                // The reader returns a fresh Art, so the ID has to be stored after this call.
                art.ID = id;
                // Finish comes after the last read of this item, including those made inside
                // readOne.
                fields.Finish();
                if (id < 1) fields.Fail("ID", "must be 1 or more");
                // insert reports false when the ID is already in the set: with IDs 1, 2, 2 the
                // third item fails. The faulty item is still added to the list, which does no harm
                // because a failed sink discards the list.
                if (!ids.insert(id).second) fields.Fail("ID", "duplicate ID");
                items.push_back(std::move(art));
            }
        topFields.Finish();
    }
    // All or nothing: one bad item fails the whole file, and the caller gets either the items or a
    // fault, not both.
    if (sink.Failed()) return {std::nullopt, sink.Fault()};
    return {std::move(items), std::nullopt};
}

} // namespace

// The item type has to be named, as it cannot be deduced from the arguments. The key is both the
// list's name in the file and the start of each item's fault path.
CatalogueResult<std::vector<RiderArt>> ParseRiderArt(std::string_view text, const std::string& file) {
    return ParseItems<RiderArt>(text, file, "riders", ReadRider);
}

CatalogueResult<std::vector<HelmetArt>> ParseHelmetArt(std::string_view text, const std::string& file) {
    return ParseItems<HelmetArt>(text, file, "helmets", ReadHelmet);
}

CatalogueResult<std::vector<WheelArt>> ParseWheelArt(std::string_view text, const std::string& file) {
    return ParseItems<WheelArt>(text, file, "wheels", ReadWheel);
}

} // namespace Pellam
