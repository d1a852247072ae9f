#include "data/save/RecordFields.h"
#include "data/save/SaveCodec.h"

#include "io/nrbf/Builder.h"
#include "io/nrbf/Writer.h"

namespace Pellam {
namespace {

using tf::nrbf::ClassBuilder;
using tf::nrbf::LibraryId;

/// Adds each visited member to one class object of the graph.
class MemberWriter {
public:
    MemberWriter(ClassBuilder target, LibraryId library) : target(target), library(library) {}

    void operator()(std::string_view name, std::int32_t value) { target.Int32(name, value); }
    void operator()(std::string_view name, float value) { target.Single(name, value); }
    void operator()(std::string_view name, bool value) { target.Bool(name, value); }
    void operator()(std::string_view name, const std::string& value) { target.String(name, value); }
    void operator()(std::string_view name, const DateTime& value) {
        target.DateTime(name, tf::nrbf::DateTime::FromTicks(
                                  value.ticks, static_cast<tf::nrbf::DateTimeKind>(value.kind & 3)));
    }
    template <class E>
        requires std::is_enum_v<E>
    void operator()(std::string_view name, E value) {
        target.Enum(name, StoredClass<E>::name, library, static_cast<std::int32_t>(value));
    }
    void operator()(std::string_view name, const RemoteConfig& value) {
        VisitFields(value, MemberWriter(target.Class(name, StoredClass<RemoteConfig>::name, library), library));
    }
    template <class T> void operator()(std::string_view name, const SavedList<T>& list) {
        if (list.isNull) {
            target.NullList(name, StoredClass<T>::name, library);
            return;
        }
        tf::nrbf::ListBuilder items = target.List(name, StoredClass<T>::name, library);
        for (const T& item : list) VisitFields(item, MemberWriter(items.Add(), library));
        // A shape read from a file is kept unless the list has since outgrown it.
        if (list.capacity >= static_cast<int>(list.size())) items.SetCapacity(list.capacity);
        if (list.version >= 0) items.SetVersion(list.version);
    }

private:
    ClassBuilder target;
    LibraryId library;
};

} // namespace

tf::nrbf::Graph PlayerToGraph(const PlayerModel& player) {
    tf::nrbf::Graph graph;
    tf::nrbf::GraphBuilder build(graph);
    const LibraryId library = graph.AddLibrary(kSaveLibrary);
    VisitFields(player, MemberWriter(build.Root(StoredClass<PlayerModel>::name, library), library));
    return graph;
}

tf::nrbf::Result<std::vector<std::uint8_t>> EncodeSave(const PlayerModel& player) {
    return tf::nrbf::Write(PlayerToGraph(player));
}

} // namespace Pellam
