/*
 * Turns a parsed save graph, or the raw bytes behind one, into a PlayerModel. DecodeSave parses
 * the stream and hands the graph to PlayerFromGraph, which takes the root object and fills the
 * record through MemberReader. VisitFields calls the reader once per member, and nested records
 * and list entries recurse through ReadRecord. One optional Error is shared by reference through
 * the whole recursion, so the first fault, however deep, stops further filling and becomes the
 * result.
 */
#include "data/save/RecordFields.h"
#include "data/save/SaveCodec.h"
#include "io/nrbf/ClassView.h"
#include "io/nrbf/Reader.h"

#include <optional>
#include <string>

namespace Pellam {
namespace {

using tf::nrbf::ClassView;
using tf::nrbf::Error;
using tf::nrbf::Result;

/// Fills each visited member from one class object of the graph; keeps the first fault and then
/// leaves the remaining members alone.
class MemberReader {
public:
    MemberReader(const ClassView& source, std::optional<Error>& error) : source(source), error(error) {}

    void operator()(std::string_view name, std::int32_t& out) { Take(source.Int32(name), out); }
    void operator()(std::string_view name, float& out) { Take(source.Single(name), out); }
    void operator()(std::string_view name, bool& out) { Take(source.Bool(name), out); }
    void operator()(std::string_view name, std::string& out) {
        if (error) return;
        // A null string reads as empty, and the graph writer then stores an empty string object,
        // so null and empty are not told apart afterwards.
        if (source.IsNull(name)) {
            out.clear();
            return;
        }
        auto text = source.String(name);
        if (!text) return Fail(text.Err());
        out.assign(*text);
    }
    void operator()(std::string_view name, DateTime& out) {
        tf::nrbf::DateTime stored;
        if (!Take(source.DateTime(name), stored)) return;
        // The runtime refuses dates past the year 9999 as well; the calendar code relies on it.
        if (stored.Ticks() > DateTime::MaxTicks) return Fail(Problem(name, "date beyond the year 9999"));
        out = {stored.Ticks(), static_cast<int>(stored.Kind())};
    }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(std::string_view name, E& out) {
        std::int32_t value = 0;
        if (!Take(source.Enum(name), value)) return;
        const auto index = source.Info().Find(name);
        // The member's declared class must match too, so a number stored under another enumeration
        // is refused. Dereferencing the index relies on Enum having just succeeded for this name.
        if (source.Info().members[*index].type.className != StoredClass<E>::name)
            return Fail(Problem(name, "is not a " + std::string(StoredClass<E>::name)));
        out = static_cast<E>(value);
    }
    void operator()(std::string_view name, RemoteConfig& out) {
        if (error) return;
        auto child = source.Class(name);
        if (!child) return Fail(child.Err());
        ReadRecord(*child, out, error);
    }
    template <class T> void operator()(std::string_view name, SavedList<T>& out) {
        if (error) return;
        out = SavedList<T>{};
        if (source.IsNull(name)) {
            out.isNull = true;
            return;
        }
        auto list = source.List(name);
        if (!list) return Fail(list.Err());
        out.capacity = list->Capacity();
        out.version = list->Version();
        // Only the used entries are read: with capacity 8 and size 5, entries 0 to 4 are visited
        // and the spare slots are skipped. Capacity and version are kept so that the writer can
        // repeat them.
        out.items.resize(static_cast<std::size_t>(list->Size()));
        for (std::size_t i = 0; i < out.items.size() && !error; ++i) {
            auto entry = list->ClassAt(i);
            if (!entry) return Fail(Problem(name, "entry " + std::to_string(i) + ": " + entry.Err().message));
            ReadRecord(*entry, out.items[i], error);
        }
    }

    /// Fills `record` from `view` after checking the view is of the record's class.
    template <class R> static void ReadRecord(const ClassView& view, R& record, std::optional<Error>& error) {
        if (error) return;
        if (view.ClassName() != StoredClass<R>::name) {
            error = Error{0, "found class " + std::string(view.ClassName()) + " where " +
                                 std::string(StoredClass<R>::name) + " belongs"};
            return;
        }
        VisitFields(record, MemberReader(view, error));
    }

private:
    // The accessor has already run when Take is called, so after an earlier fault its result is
    // simply dropped. Returns true only when `out` was assigned, which lets callers go on to check
    // the value.
    template <class T, class U> bool Take(const Result<T>& result, U& out) {
        if (error) return false;
        if (!result) {
            Fail(result.Err());
            return false;
        }
        out = *result;
        return true;
    }
    void Fail(Error fault) {
        if (!error) error = std::move(fault);
    }
    Error Problem(std::string_view name, std::string reason) const {
        return Error{0, std::string(source.ClassName()) + "." + std::string(name) + ": " + std::move(reason)};
    }

    const ClassView& source;
    std::optional<Error>& error;
};

} // namespace

Result<PlayerModel> PlayerFromGraph(const tf::nrbf::Graph& graph) {
    auto root = ClassView::Root(graph);
    if (!root) return root.Err();
    PlayerModel player;
    std::optional<Error> error;
    MemberReader::ReadRecord(*root, player, error);
    // A fault can leave the record partly filled, so the record is dropped and only the error is
    // returned.
    if (error) return *error;
    return player;
}

Result<PlayerModel> DecodeSave(std::span<const std::uint8_t> bytes) {
    auto graph = tf::nrbf::Read(bytes);
    if (!graph) return graph.Err();
    return PlayerFromGraph(*graph);
}

} // namespace Pellam
