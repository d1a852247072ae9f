#include "data/save/RecordFields.h"
#include "data/save/SaveCodec.h"
#include "io/nrbf/Writer.h"

#include <map>
#include <memory>

namespace Pellam {
namespace {

using tf::nrbf::ClassInfo;
using tf::nrbf::LibraryId;
using tf::nrbf::Ref;
using tf::nrbf::TypeSpec;
using tf::nrbf::Value;

// The game saves after nearly every change, so the graph is put together directly rather than
// member by member through the general builder: each class's layout is worked out once and shared
// by all objects of that class, and every object's values are laid down in one go.

constexpr LibraryId kLibrary = 0; // the only library of the graph, added first

std::string ListClassName(std::string_view elementClass) {
    return "System.Collections.Generic.List`1[[" + std::string(elementClass) + ", " +
           std::string(kSaveLibrary) + "]]";
}

/// The declared type each kind of record member has in the file.
struct TypeOf {
    static TypeSpec Of(const std::int32_t&) { return TypeSpec::Primitive(tf::nrbf::PrimitiveType::Int32); }
    static TypeSpec Of(const float&) { return TypeSpec::Primitive(tf::nrbf::PrimitiveType::Single); }
    static TypeSpec Of(const bool&) { return TypeSpec::Primitive(tf::nrbf::PrimitiveType::Boolean); }
    static TypeSpec Of(const std::string&) { return TypeSpec::String(); }
    static TypeSpec Of(const DateTime&) { return TypeSpec::Primitive(tf::nrbf::PrimitiveType::DateTime); }
    static TypeSpec Of(const RemoteConfig&) {
        return TypeSpec::Class(std::string(StoredClass<RemoteConfig>::name), kLibrary);
    }
    template <class E>
    requires std::is_enum_v<E>
    static TypeSpec Of(const E&) { return TypeSpec::Class(std::string(StoredClass<E>::name), kLibrary); }
    template <class T> static TypeSpec Of(const SavedList<T>&) {
        return TypeSpec::SystemClass(ListClassName(StoredClass<T>::name));
    }
};

/// The member layout of record class R, as the file declares it.
template <class R> ClassInfo LayoutOf() {
    ClassInfo info{std::string(StoredClass<R>::name), kLibrary, {}};
    const R defaults{};
    VisitFields(defaults, [&](std::string_view name, const auto& member) {
        info.members.push_back({std::string(name), TypeOf::Of(member)});
    });
    return info;
}

template <class E> ClassInfo EnumLayout() {
    return {std::string(StoredClass<E>::name),
            kLibrary,
            {{"value__", TypeSpec::Primitive(tf::nrbf::PrimitiveType::Int32)}}};
}

template <class T> ClassInfo ListLayout() {
    return {ListClassName(StoredClass<T>::name),
            tf::nrbf::kSystemLibrary,
            {{"_items", TypeSpec::Class(std::string(StoredClass<T>::name) + "[]", kLibrary)},
             {"_size", TypeSpec::Primitive(tf::nrbf::PrimitiveType::Int32)},
             {"_version", TypeSpec::Primitive(tf::nrbf::PrimitiveType::Int32)}}};
}

class GraphMaker {
public:
    explicit GraphMaker(tf::nrbf::Graph& graph) : graph(graph) {}

    template <class R> Ref Record(const R& record) {
        std::vector<Value> values;
        std::shared_ptr<ClassInfo> info = Info<&LayoutOf<R>>();
        values.reserve(info->members.size());
        VisitFields(record, [&](std::string_view, const auto& member) { values.push_back(ValueOf(member)); });
        return graph.Add(tf::nrbf::ClassObject{std::move(info), std::move(values), false});
    }

private:
    /// The layout of one class for this graph: a copy of the process-wide one, shared by the graph's
    /// objects of that class, so a caller that edits one graph never changes another.
    template <ClassInfo (*Layout)()> std::shared_ptr<ClassInfo> Info() {
        static const ClassInfo shared = Layout();
        auto& slot = infos[&shared];
        if (!slot) slot = std::make_shared<ClassInfo>(shared);
        return slot;
    }

    static Value ValueOf(std::int32_t value) { return value; }
    static Value ValueOf(float value) { return value; }
    static Value ValueOf(bool value) { return value; }
    static Value ValueOf(const DateTime& value) {
        return tf::nrbf::DateTime::FromTicks(value.ticks,
                                             static_cast<tf::nrbf::DateTimeKind>(value.kind & 3));
    }
    Value ValueOf(const std::string& value) { return graph.Add(tf::nrbf::StringObject{value}); }
    Value ValueOf(const RemoteConfig& value) { return Record(value); }
    template <class E>
    requires std::is_enum_v<E> Value ValueOf(E value) {
        return graph.Add(tf::nrbf::ClassObject{
            Info<&EnumLayout<E>>(), {static_cast<std::int32_t>(value)}, /*inlineValue=*/true});
    }
    template <class T> Value ValueOf(const SavedList<T>& list);

    tf::nrbf::Graph& graph;
    std::map<const ClassInfo*, std::shared_ptr<ClassInfo>> infos;
    std::map<std::string_view, Ref> emptyArrays; // by element class: empty lists share one array
};

// List<T> grows its array 0, 4, 8, 16, ... and counts one change per added entry. A shape kept from
// a file is reused unless the list has since outgrown it.
template <class T> Value GraphMaker::ValueOf(const SavedList<T>& list) {
    if (list.isNull) return tf::nrbf::Null{};
    const auto size = static_cast<std::int32_t>(list.size());
    std::int32_t capacity = list.capacity;
    if (capacity < size) {
        capacity = 0;
        while (capacity < size)
            capacity = capacity == 0 ? 4 : capacity * 2;
    }
    const std::int32_t version = list.version >= 0 ? list.version : size;
    Ref items;
    if (capacity == 0 && emptyArrays.contains(StoredClass<T>::name)) {
        items = emptyArrays[StoredClass<T>::name];
    } else {
        std::vector<Value> entries;
        entries.reserve(static_cast<std::size_t>(capacity));
        for (const T& entry : list)
            entries.push_back(Record(entry));
        entries.resize(static_cast<std::size_t>(capacity), tf::nrbf::Null{});
        items = graph.Add(tf::nrbf::ArrayObject{tf::nrbf::ArrayKind::Single,
                                                {capacity},
                                                {},
                                                TypeSpec::Class(std::string(StoredClass<T>::name), kLibrary),
                                                std::move(entries)});
        if (capacity == 0) emptyArrays[StoredClass<T>::name] = items;
    }
    return graph.Add(tf::nrbf::ClassObject{Info<&ListLayout<T>>(), {items, size, version}, false});
}

} // namespace

tf::nrbf::Graph PlayerToGraph(const PlayerModel& player) {
    tf::nrbf::Graph graph;
    graph.AddLibrary(kSaveLibrary);
    graph.objects.reserve(64 +
                          2 * (player.levelData.size() + player.listCar.size() + player.listChar.size() +
                               player.listColor.size() + player.listVolant.size() + player.listDecal.size() +
                               player.listWheel.size() + player.listHelmet.size()));
    graph.root = GraphMaker(graph).Record(player);
    return graph;
}

tf::nrbf::Result<std::vector<std::uint8_t>> EncodeSave(const PlayerModel& player) {
    return tf::nrbf::Write(PlayerToGraph(player));
}

} // namespace Pellam
