/*
 * Builds a save graph from JSON and checks a graph against such JSON. Building recurses: Fill
 * picks each member's type from its JSON value unless the rule table names one, and Special sends
 * nested classes and list entries back to Fill with the rule's type as the new owner. Matching
 * leaves the rule table alone and takes the types from the graph; MatchesObject and MatchesValue
 * call each other down the JSON until a plain value decides. Both ways depend on member order,
 * hence the ordered JSON type. A member with no usable type adds a test failure while building,
 * whereas matching returns the first mismatch with its path.
 */
#include "SaveJson.h"

#include "io/nrbf/Builder.h"
#include "io/nrbf/ClassView.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace tf::nrbf::test {
namespace {

using Json = nlohmann::ordered_json;

// The root, the nested classes, the enums and the list element classes are all attached to this
// one library.
constexpr std::string_view kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Float is needed because a whole number in JSON would otherwise become an Int32, Enum because an
// enum looks like a plain integer, Class and List because a JSON null says nothing about the type
// it stands for.
enum class Kind { Float, Enum, Class, List };

// Owner and member together form the key. The type is the enum, the class or the list's element
// class, and stays empty for floats.
struct Rule {
    std::string_view owner;
    std::string_view member;
    Kind kind;
    std::string_view type = {};
};

// What the JSON form cannot tell about the save records; every other member follows its JSON value
// (integer Int32, boolean Boolean, string String, {"ticks","kind"} DateTime).
constexpr Rule kRules[] = {
    {"Pellam.PlayerModel", "sound", Kind::Float},
    {"Pellam.PlayerModel", "music", Kind::Float},
    {"Pellam.PlayerModel", "driveDirect", Kind::Enum, "Pellam.DriveDirect"},
    {"Pellam.PlayerModel", "driveType", Kind::Enum, "Pellam.DriveMobile"},
    {"Pellam.PlayerModel", "isHelmetState", Kind::Enum, "CUSTOMIZE_SELECT"},
    {"Pellam.PlayerModel", "isCharState", Kind::Enum, "CUSTOMIZE_SELECT"},
    {"Pellam.PlayerModel", "isCarState", Kind::Enum, "CUSTOMIZE_SELECT"},
    {"Pellam.PlayerModel", "remoteConfig", Kind::Class, "Pellam.RemoteConfig"},
    {"Pellam.PlayerModel", "levelData", Kind::List, "Pellam.LevelModelSave"},
    {"Pellam.PlayerModel", "listCar", Kind::List, "Pellam.CarModelSave"},
    {"Pellam.PlayerModel", "listChar", Kind::List, "Pellam.CustomModelSave"},
    {"Pellam.PlayerModel", "listColor", Kind::List, "Pellam.CustomModelSave"},
    {"Pellam.PlayerModel", "listVolant", Kind::List, "Pellam.CustomModelSave"},
    {"Pellam.PlayerModel", "listDecal", Kind::List, "Pellam.CustomModelSave"},
    {"Pellam.PlayerModel", "listWheel", Kind::List, "Pellam.CustomModelSave"},
    {"Pellam.PlayerModel", "listHelmet", Kind::List, "Pellam.CustomModelSave"},
    {"Pellam.RemoteConfig", "TimeLoadNative", Kind::Float},
    {"Pellam.RemoteConfig", "BannerSizeScale", Kind::Float},
    {"Pellam.RemoteConfig", "DurationBetweenAds", Kind::Float},
    {"Pellam.RemoteConfig", "TimeFirstInter", Kind::Float},
    {"Pellam.RemoteConfig", "TimeLoadOpenAds", Kind::Float},
    {"Pellam.RemoteConfig", "TimeAutoCloseAge", Kind::Float},
    {"Pellam.RemoteConfig", "TimeShowCloseAge", Kind::Float},
    {"Pellam.RemoteConfig", "TimeLoadInter", Kind::Float},
    {"Pellam.RemoteConfig", "TimeUpValue", Kind::Float},
    {"Pellam.RemoteConfig", "TimeUpExtra", Kind::Float},
    {"Pellam.LevelModelSave", "Time", Kind::Float},
    {"Pellam.LevelModelSave", "BestTime", Kind::Float},
    {"Pellam.LevelModelSave", "Mode", Kind::Enum, "Pellam.LEVEL_MODE"},
};

// The owner has to match too, so "Time" is a float in Pellam.LevelModelSave but follows its JSON
// value in a class without such a rule. Null means the JSON value decides.
const Rule* FindRule(std::string_view owner, std::string_view member) {
    for (const Rule& rule : kRules) {
        if (rule.owner == owner && rule.member == member) return &rule;
    }
    return nullptr;
}

struct Filler {
    GraphBuilder& build;
    LibraryId library;
    const std::map<std::string, ListShape>* shapes; // by list member name

    // Members are added in JSON order, which becomes their order in the graph. The rule is asked
    // before the value: "sound": 1 is an integer in JSON, yet its rule makes it the Single 1.0.
    void Fill(ClassBuilder object, std::string_view owner, const Json& values) {
        for (const auto& [key, value] : values.items()) {
            if (const Rule* rule = FindRule(owner, key)) {
                Special(object, *rule, key, value);
            } else if (value.is_boolean()) {
                object.Bool(key, value.get<bool>());
            } else if (value.is_number_integer()) {
                // Unsigned JSON numbers count as integers too and land here. The value has to fit
                // 32 bits, since the conversion does not check the range.
                object.Int32(key, value.get<std::int32_t>());
            } else if (value.is_string()) {
                object.String(key, value.get<std::string>());
            } else if (value.is_object()) {
                // An object without a rule is taken for a date. A missing "kind" or "ticks" makes
                // at() throw, so a nested class needs a Class rule to be built.
                const auto kind = static_cast<DateTimeKind>(value.at("kind").get<int>());
                object.DateTime(key, DateTime::FromTicks(value.at("ticks").get<std::int64_t>(), kind));
            } else {
                // Nulls, arrays and fractional numbers without a rule end here. The failure is
                // recorded and the loop goes on, so the graph merely lacks this member.
                ADD_FAILURE() << owner << "." << key << ": no type for " << value.dump();
            }
        }
    }

    void Special(ClassBuilder object, const Rule& rule, const std::string& key, const Json& value) {
        switch (rule.kind) {
        case Kind::Float:
            // Reading as double accepts whole numbers as well. MatchesValue narrows to float in
            // the same way, so a value such as 0.1 compares equal after the rounding.
            object.Single(key, static_cast<float>(value.get<double>()));
            break;
        case Kind::Enum:
            object.Enum(key, rule.type, library, value.get<std::int32_t>());
            break;
        case Kind::Class:
            if (value.is_null()) {
                // A null still carries the declared class and library, which the JSON cannot
                // supply.
                object.NullClass(key, rule.type, library);
            } else {
                // The rule's type becomes the owner for the nested lookups; members of
                // remoteConfig are searched under "Pellam.RemoteConfig".
                Fill(object.Class(key, rule.type, library), rule.type, value);
            }
            break;
        case Kind::List:
            if (value.is_null()) {
                // Null and empty stay distinct: null gives a member without a list, while [] goes
                // on to create a list with no entries.
                object.NullList(key, rule.type, library);
                break;
            }
            ListBuilder list = object.List(key, rule.type, library);
            for (const Json& entry : value)
                Fill(list.Add(), rule.type, entry);
            // Applied after the entries are in, so that these numbers replace what adding them
            // left behind. The lookup uses the member name without its owner.
            if (const auto shape = shapes->find(key); shape != shapes->end()) {
                list.SetCapacity(shape->second.capacity).SetVersion(shape->second.version);
            }
            break;
        }
    }
};

::testing::AssertionResult Mismatch(const std::string& path, const std::string& what) {
    return ::testing::AssertionFailure() << path << ": " << what;
}

::testing::AssertionResult MatchesValue(const Graph& graph, const Value& value, const Json& expected,
                                        const std::string& path);

::testing::AssertionResult MatchesObject(const Graph& graph, Ref ref, const Json& expected,
                                         const std::string& path) {
    // Strings are graph objects of their own, so a string member arrives here as a reference and
    // has to be handled before the class view is tried.
    if (graph.StringAt(ref)) {
        if (!expected.is_string() || graph.StringAt(ref)->value != expected.get<std::string>())
            return Mismatch(path, "string \"" + graph.StringAt(ref)->value + "\" vs " + expected.dump());
        return ::testing::AssertionSuccess();
    }
    auto object = ClassView::Of(graph, ref);
    if (!object) return Mismatch(path, object.Err().message);
    if (expected.is_array()) {
        // A list is itself a class object, so the expected array decides that it is compared by
        // entries and not by its members.
        auto list = ListView::Of(graph, ref);
        if (!list) return Mismatch(path, list.Err().message);
        // Checked first so that surplus entries are noticed and the loop asks for existing ones.
        if (static_cast<std::size_t>(list->Size()) != expected.size())
            return Mismatch(path, "list of " + std::to_string(list->Size()) + " entries");
        for (std::size_t i = 0; i < expected.size(); ++i) {
            auto entry = MatchesValue(graph, list->At(i), expected[i], path + "[" + std::to_string(i) + "]");
            if (!entry) return entry;
        }
        return ::testing::AssertionSuccess();
    }
    if (expected.is_number_integer()) {
        // An integer expected where the graph has an object means an enum, whose number sits in
        // the member "value__". A class without that member is a mismatch too.
        auto value = object->Int32("value__");
        if (!value || *value != expected.get<std::int32_t>()) return Mismatch(path, "enum value differs");
        return ::testing::AssertionSuccess();
    }
    if (!expected.is_object()) return Mismatch(path, "object vs " + expected.dump());
    const ClassInfo& info = object->Info();
    // Equal counts keep members[i] in range below and rule out extra members on either side.
    if (info.members.size() != expected.size()) return Mismatch(path, "member count differs");
    std::size_t i = 0;
    for (const auto& [key, value] : expected.items()) {
        // Names are compared position by position, so a, b against b, a already fails at the
        // first. The match also assures that the member looked up next exists.
        if (info.members[i].name != key)
            return Mismatch(path, "member " + info.members[i].name + " where " + key + " belongs");
        auto member = MatchesValue(graph, *object->Member(key), value, path + "." + key);
        if (!member) return member;
        ++i;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult MatchesValue(const Graph& graph, const Value& value, const Json& expected,
                                        const std::string& path) {
    // Stays false for a value type that has no branch below, which therefore ends as a mismatch
    // and not as a silent pass.
    bool same = false;
    if (IsNull(value)) {
        same = expected.is_null();
    } else if (const auto* ref = std::get_if<Ref>(&value)) {
        return MatchesObject(graph, *ref, expected, path);
    } else if (const auto* b = std::get_if<bool>(&value)) {
        same = expected.is_boolean() && expected.get<bool>() == *b;
    } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
        // Compared in 64 bits, so an expected 4294967297 is not cut down to 1 and taken for a
        // match.
        same = expected.is_number_integer() && expected.get<std::int64_t>() == *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
        // Anything but a number becomes NaN, which equals no float, not even another NaN, and so
        // fails the comparison.
        const auto want = static_cast<float>(expected.is_number() ? expected.get<double>() : NAN);
        same = want == *f; // as float32, so -0 and 0 are equal

    } else if (const auto* d = std::get_if<DateTime>(&value)) {
        // A missing key falls back to -1 here, where at() would throw.
        same = expected.is_object() && expected.value("ticks", std::int64_t{-1}) == d->Ticks() &&
               expected.value("kind", -1) == static_cast<int>(d->Kind());
    }
    if (!same) return Mismatch(path, "value differs from " + expected.dump());
    return ::testing::AssertionSuccess();
}

} // namespace

Graph GraphFromSaveJson(const Json& record, std::string_view rootClass,
                        const std::map<std::string, ListShape>& shapes) {
    Graph graph;
    GraphBuilder build(graph);
    const LibraryId library = graph.AddLibrary(kLibrary);
    // The root class name serves twice, as the name of the root object and as the owner for its
    // rule lookups.
    Filler{build, library, &shapes}.Fill(build.Root(rootClass, library), rootClass, record);
    return graph;
}

::testing::AssertionResult MatchesJson(const Graph& graph, Ref object, const Json& expected) {
    return MatchesObject(graph, object, expected, "root");
}

} // namespace tf::nrbf::test
