/*
 * Serializes a Graph by working through a queue of object indices that starts with the root. Each
 * queued array or class object is written as one record; its slots hold nulls, primitives, strings
 * and inline values in place, while other objects are written as references and queued on first
 * sight. One counter supplies the numbers for objects, libraries and inline values, so the order
 * of the calls that draw from it decides the ids in the output. The first failure is stored,
 * passed up as false through the calls and returned by Write in place of the bytes.
 */
#include "io/nrbf/Writer.h"

#include "io/nrbf/Wire.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tf::nrbf {
namespace {

using wire::Record;

// Bounds the recursion from ObjectValue through ClassRecord and SlotValue back to ObjectValue.
// Chains of ordinary references do not count, since those objects are queued and start again at
// depth 0.
constexpr std::size_t kMaxInlineDepth = 256;
// Marks that no object was just encountered, so the next IdOf call draws a number from the
// counter.
constexpr std::uint32_t kNone = 0xFFFFFFFF;

// Holds the state of a single run: ids, queue and counter are not reset, so each Write makes a new
// one. It keeps references to the graph and the output vector, and both must outlive it.
class Emitter {
public:
    Emitter(const Graph& graph, std::vector<std::uint8_t>& out)
        : graph(graph), sink(out), idOf(graph.objects.size(), 0), libraryIds(graph.libraries.size(), 0),
          onStack(graph.objects.size(), 0) {}

    std::optional<Error> Run();

private:
    // Keeps the first error and returns false, so a caller can fail and return in one statement.
    bool Fail(std::string message) {
        if (!error) error = Error{0, std::move(message)};
        return false;
    }
    // Names the innermost member or item an error happened in.
    bool Within(std::string_view where) {
        // The innermost caller gets here first while the calls unwind, and located then stops the
        // outer ones. A bad field of an inline value in an array is reported by class and member,
        // not by item number.
        if (error && !located) error->message += " (in " + std::string(where) + ")";
        located = true;
        return false;
    }
    std::int32_t IdOf(std::uint32_t index, bool& isNew);
    bool Library(LibraryId library);
    bool QueuedObject(std::uint32_t index);
    bool ClassRecord(const ClassObject& object, std::int32_t id, std::size_t depth);
    void ClassMetadata(const ClassInfo& info, std::int32_t id);
    void TypeInfo(const TypeSpec& type);
    bool SlotValue(const Value& value, std::size_t depth);
    bool ObjectValue(Ref ref, std::size_t depth);
    bool ArrayRecord(const ArrayObject& array, std::int32_t id, std::size_t depth);
    bool ArrayItems(const ArrayObject& array, bool nullRuns, std::size_t depth);
    bool RawPrimitive(const Value& value, PrimitiveType declared);
    void Nulls(std::size_t count);

    // The id of the object whose record spelled out a class's members, and the layout it
    // described. Later objects of that class point to this id.
    struct Metadata {
        std::int32_t id;
        const ClassInfo* info;
    };

    const Graph& graph;
    wire::Sink sink;
    std::vector<std::int32_t> idOf; // 0 until the object gets its id
    // Parallel to graph.libraries; 0 until the library's record is written.
    std::vector<std::int32_t> libraryIds;
    // Set to 1 for an inline value while its record is being written, which exposes a value that
    // contains itself.
    std::vector<std::uint8_t> onStack;
    // Grows while Run walks it, so Run goes by index; an iterator would be invalidated when the
    // vector reallocates.
    std::vector<std::uint32_t> queue;
    // Keyed by class name. The keys are views of names owned by the class infos, so those must
    // stay alive and unchanged during the run.
    std::unordered_map<std::string_view, Metadata> metadata;
    // Starts at 1, which leaves 0 free to mean "no id yet" in idOf and libraryIds.
    std::int32_t counter = 1;
    std::uint32_t previous = kNone;
    std::int32_t previousId = 0;
    std::optional<Error> error;
    bool located = false;
};

std::optional<Error> Emitter::Run() {
    if (graph.root.index >= graph.objects.size()) return Error{0, "the root is not an object of the graph"};
    bool isNew = false;
    const std::int32_t rootId = IdOf(graph.root.index, isNew);
    sink.Record(Record::Header);
    sink.I32(rootId);
    sink.I32(-1);
    sink.I32(1);
    sink.I32(0);
    // The root is queued by hand because no slot led to it. It already has an id, so a later
    // reference back to it does not queue it again.
    queue.push_back(graph.root.index);
    // Breadth-first: each object is written whole; the objects it refers to queue up behind it.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        if (!QueuedObject(queue[head])) return error;
    }
    sink.Record(Record::MessageEnd);
    return std::nullopt;
}

// Ids come from one counter that every encounter of a string or referenced object bumps, new or not,
// except the same object twice in a row; this is how the runtime numbers them, gaps included.
std::int32_t Emitter::IdOf(std::uint32_t index, bool& isNew) {
    isNew = false;
    if (index == previous) return previousId;
    // With the counter at 2, encounters A, B, A, A give ids 2, 3, 2, 2: the second A uses up 4,
    // the third uses up nothing, and the next new object gets 5.
    const std::int32_t candidate = counter++;
    if (idOf[index] == 0) {
        idOf[index] = candidate;
        isNew = true;
    }
    previous = index;
    previousId = idOf[index];
    return previousId;
}

// Writes a library's record on first use only. Callers do this before the first byte of the record
// that names the library, since that record holds just the id.
bool Emitter::Library(LibraryId library) {
    if (library == kSystemLibrary) return true;
    if (library < 0 || static_cast<std::size_t>(library) >= graph.libraries.size())
        return Fail("unknown library index " + std::to_string(library));
    auto& id = libraryIds[static_cast<std::size_t>(library)];
    if (id != 0) return true;
    id = counter++;
    // Ends the "same object twice in a row" case: if the object seen before the library comes up
    // again, it uses up a number.
    previous = kNone;
    sink.Record(Record::Library);
    sink.I32(id);
    sink.Lps(graph.libraries[static_cast<std::size_t>(library)]);
    return true;
}

// The id was assigned when the object was queued. ObjectValue writes strings in place and never
// queues them, so the string branch serves a root that is itself a string.
bool Emitter::QueuedObject(std::uint32_t index) {
    const std::int32_t id = idOf[index];
    const Object& object = graph.objects[index];
    if (const auto* text = std::get_if<StringObject>(&object)) {
        sink.Record(Record::String);
        sink.I32(id);
        sink.Lps(text->value);
        return true;
    }
    if (const auto* array = std::get_if<ArrayObject>(&object)) return ArrayRecord(*array, id, 0);
    return ClassRecord(std::get<ClassObject>(object), id, 0);
}

bool Emitter::ClassRecord(const ClassObject& object, std::int32_t id, std::size_t depth) {
    if (!object.info) return Fail("class object without class info");
    const ClassInfo& info = *object.info;
    // Values are written in member order without names or a count, so a mismatch would shift
    // everything after them.
    if (object.values.size() != info.members.size())
        return Fail("class " + info.name + " has " + std::to_string(info.members.size()) + " members but " +
                    std::to_string(object.values.size()) + " values");
    if (!Library(info.library)) return false;
    for (const auto& member : info.members) {
        if (member.type.binary == BinaryType::Class && !Library(member.type.library)) return false;
    }
    auto known = metadata.find(info.name);
    // The pointer comparison saves a full comparison when objects share one info. A same-named
    // class with another layout fails both tests and gets its members written out again.
    if (known != metadata.end() && (known->second.info == &info || *known->second.info == info)) {
        sink.Record(Record::ClassWithId);
        sink.I32(id);
        sink.I32(known->second.id);
    } else {
        ClassMetadata(info, id);
        // Registered before the values are written, so an inline value of the same class among
        // them can already refer to this record. A changed layout replaces the old entry, so only
        // the latest one per name can be referred to.
        metadata.insert_or_assign(info.name, Metadata{id, &info});
    }
    for (std::size_t i = 0; i < info.members.size(); ++i) {
        const TypeSpec& type = info.members[i].type;
        // A member declared primitive is written as bare bytes, because its type is in the class
        // metadata; other members need a record that says what follows.
        const bool ok = type.binary == BinaryType::Primitive ? RawPrimitive(object.values[i], type.primitive)
                                                             : SlotValue(object.values[i], depth);
        if (!ok) return Within(info.name + "." + info.members[i].name);
    }
    return true;
}

// Goes through the members three times because names, kind bytes and type details form separate
// blocks. For an Int32 x and a String s it writes both names, then 0 and 1, then 8 for x and
// nothing for s.
void Emitter::ClassMetadata(const ClassInfo& info, std::int32_t id) {
    const bool system = info.library == kSystemLibrary;
    sink.Record(system ? Record::SystemClassWithMembersAndTypes : Record::ClassWithMembersAndTypes);
    sink.I32(id);
    sink.Lps(info.name);
    sink.I32(static_cast<std::int32_t>(info.members.size()));
    for (const auto& member : info.members)
        sink.Lps(member.name);
    for (const auto& member : info.members)
        sink.U8(static_cast<std::uint8_t>(member.type.binary));
    for (const auto& member : info.members)
        TypeInfo(member.type);
    if (!system) sink.I32(libraryIds[static_cast<std::size_t>(info.library)]);
}

void Emitter::TypeInfo(const TypeSpec& type) {
    switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        sink.U8(static_cast<std::uint8_t>(type.primitive));
        break;
    case BinaryType::SystemClass:
        sink.Lps(type.className);
        break;
    case BinaryType::Class:
        sink.Lps(type.className);
        sink.I32(libraryIds[static_cast<std::size_t>(type.library)]);
        break;
    default:
        break;
    }
}

bool Emitter::RawPrimitive(const Value& value, PrimitiveType declared) {
    const PrimitiveType held = PrimitiveTypeOf(value);
    // Null and Ref both report Null, so without the first test they would pass for a member
    // declared Null and write no bytes. The match is exact: an Int16 value in an Int32 member is
    // refused, not widened.
    if (held == PrimitiveType::Null || held != declared)
        return Fail("value does not match primitive type " + std::to_string(static_cast<int>(declared)));
    sink.Primitive(value);
    return true;
}

bool Emitter::SlotValue(const Value& value, std::size_t depth) {
    if (IsNull(value)) {
        sink.Record(Record::ObjectNull);
        return true;
    }
    if (const auto* ref = std::get_if<Ref>(&value)) return ObjectValue(*ref, depth);
    // A primitive in a slot not declared primitive carries its own kind. An Int32 of 5 becomes 08
    // 08 05 00 00 00: record, kind, value.
    sink.Record(Record::MemberPrimitiveTyped);
    sink.U8(static_cast<std::uint8_t>(PrimitiveTypeOf(value)));
    sink.Primitive(value);
    return true;
}

bool Emitter::ObjectValue(Ref ref, std::size_t depth) {
    if (ref.index >= graph.objects.size())
        return Fail("reference to missing object " + std::to_string(ref.index));
    const Object& object = graph.objects[ref.index];
    const auto* cls = std::get_if<ClassObject>(&object);
    // Inline values have no shared identity here: two slots with the same Ref get two full copies,
    // each with an id of its own.
    if (cls && cls->inlineValue) {
        if (onStack[ref.index]) return Fail("an inline value contains itself");
        if (depth >= kMaxInlineDepth) return Fail("inline values nested too deep");
        onStack[ref.index] = 1;
        // Negates the number drawn: with the counter at 7 the id is -7 and the counter moves to 8.
        // It is drawn before the call, so the outer value is numbered ahead of those inside it.
        const bool ok = ClassRecord(*cls, -counter++, depth + 1);
        onStack[ref.index] = 0;
        return ok;
    }
    bool isNew = false;
    const std::int32_t id = IdOf(ref.index, isNew);
    if (isNew) {
        // The first encounter of a string writes its text right in the slot; later ones write a
        // reference to that id.
        if (const auto* text = std::get_if<StringObject>(&object)) {
            sink.Record(Record::String);
            sink.I32(id);
            sink.Lps(text->value);
            return true;
        }
        queue.push_back(ref.index);
    }
    // May point forward: a newly queued object is written only after the current one is complete.
    sink.Record(Record::MemberReference);
    sink.I32(id);
    return true;
}

bool Emitter::ArrayRecord(const ArrayObject& array, std::int32_t id, std::size_t depth) {
    std::size_t count = 1;
    for (std::int32_t n : array.lengths)
        count *= static_cast<std::size_t>(n < 0 ? 0 : n);
    // Lengths {2, 3} need 6 items. The test for no lengths is separate because the product would
    // then stay 1 and accept a single item.
    if (array.lengths.empty() || count != array.items.size())
        return Fail("array lengths do not match its " + std::to_string(array.items.size()) + " items");
    if (!array.lowerBounds.empty() && array.lowerBounds.size() != array.lengths.size())
        return Fail("array lower bounds do not match its rank");
    if (array.itemType.binary == BinaryType::Class && !Library(array.itemType.library)) return false;
    bool zeroBased = true;
    for (std::int32_t b : array.lowerBounds)
        zeroBased = zeroBased && b == 0;
    // The short array records hold one length and no bounds, so just a plain one-dimensional array
    // fits them. Items of a named class still need BinaryArray, which has room for the type name.
    const bool single = array.kind == ArrayKind::Single && array.lengths.size() == 1 && zeroBased;
    const BinaryType item = array.itemType.binary;
    if (single &&
        (item == BinaryType::Primitive || item == BinaryType::Object || item == BinaryType::String)) {
        sink.Record(item == BinaryType::Primitive ? Record::ArraySinglePrimitive
                    : item == BinaryType::Object  ? Record::ArraySingleObject
                                                  : Record::ArraySingleString);
        sink.I32(id);
        sink.I32(array.lengths[0]);
        if (item == BinaryType::Primitive) sink.U8(static_cast<std::uint8_t>(array.itemType.primitive));
    } else {
        sink.Record(Record::BinaryArray);
        sink.I32(id);
        sink.U8(static_cast<std::uint8_t>(array.kind));
        sink.I32(static_cast<std::int32_t>(array.lengths.size()));
        for (std::int32_t n : array.lengths)
            sink.I32(n);
        // Relies on the three Offset kinds being numbered after the others. Bounds left empty are
        // written as zeros, one per dimension.
        if (array.kind >= ArrayKind::SingleOffset) {
            for (std::size_t i = 0; i < array.lengths.size(); ++i)
                sink.I32(array.lowerBounds.empty() ? 0 : array.lowerBounds[i]);
        }
        sink.U8(static_cast<std::uint8_t>(item));
        TypeInfo(array.itemType);
    }
    return ArrayItems(array, array.kind == ArrayKind::Single, depth);
}

// One-dimensional arrays collect nulls into runs; the other shapes write each null on its own.
bool Emitter::ArrayItems(const ArrayObject& array, bool nullRuns, std::size_t depth) {
    const bool primitive = array.itemType.binary == BinaryType::Primitive;
    std::size_t nulls = 0;
    for (std::size_t i = 0; i < array.items.size(); ++i) {
        const Value& item = array.items[i];
        // A primitive array has no way to hold a null, so one found there goes on to RawPrimitive
        // and fails.
        if (!primitive && IsNull(item) && nullRuns) {
            ++nulls;
            continue;
        }
        // Waiting nulls go out before the next item, or the items would change position. Three
        // nulls followed by an object become one run of 3, then the object.
        Nulls(nulls);
        nulls = 0;
        const bool ok = primitive ? RawPrimitive(item, array.itemType.primitive) : SlotValue(item, depth);
        if (!ok) return Within("array item " + std::to_string(i));
    }
    // Writes the run at the end of the array, which no later item would flush.
    Nulls(nulls);
    return true;
}

// Picks the shortest record: one byte for a single null, two bytes for up to 255 and five beyond
// that. A run of 300 is 0E 2C 01 00 00.
void Emitter::Nulls(std::size_t count) {
    if (count == 0) return;
    if (count == 1) {
        sink.Record(Record::ObjectNull);
    } else if (count < 256) {
        sink.Record(Record::ObjectNullMultiple256);
        sink.U8(static_cast<std::uint8_t>(count));
    } else {
        sink.Record(Record::ObjectNullMultiple);
        sink.I32(static_cast<std::int32_t>(count));
    }
}

} // namespace

Result<std::vector<std::uint8_t>> Write(const Graph& graph) {
    std::vector<std::uint8_t> out;
    out.reserve(4096);
    // On failure the partly filled vector is dropped, so the caller gets either a complete stream
    // or just the error.
    if (auto error = Emitter(graph, out).Run()) return std::move(*error);
    return out;
}

} // namespace tf::nrbf
