/*
 * Decodes a BinaryFormatter stream into a Graph in one forward pass. Run checks the header, then
 * hands each top-level record to its reader; records found inside a class or array go through
 * RecordValue, which recurses with a growing depth. Wire ids become graph indexes through Define
 * and Reference, which share one id table so that a reference may come before its object. Memory
 * and item counts are held against the limits as the parse goes, and Finish settles what is known
 * only at the end: that no reference is left open and that the root exists.
 */
#include "io/nrbf/Reader.h"

#include "io/nrbf/Wire.h"

#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace tf::nrbf {
namespace {

using wire::Record;

// What an object id stands for so far. A placeholder is an id seen only in references (they may point
// forward). Inline class records are value types: nothing may refer to them, which also rules out a
// value that contains itself.
enum class Slot : std::uint8_t { Placeholder, Object, Inline };

// Bounds the rank a BinaryArray record may declare, so a huge one is refused before the lengths
// are allocated.
constexpr std::int32_t kMaxRank = 32;
// Added to every budget that does not saturate, so that a tiny stream still has 65,536 bytes for
// its fixed costs.
constexpr std::size_t kMemorySlack = std::size_t{64} << 10;
// An object costs its slot in the graph (three times over while the list doubles), its id entry in the
// map (node and bucket, also doubling) and its kind.
constexpr std::size_t kObjectCost =
    3 * sizeof(Object) + sizeof(Slot) + 6 * sizeof(void*) + 2 * sizeof(std::int32_t);

// ClassHeader later tells these five apart: ClassWithId borrows a known member list, the others
// bring their own, with or without types and library.
bool IsClassRecord(std::uint8_t t) {
    return t >= 1 && t <= 5;
}
bool IsArrayRecord(std::uint8_t t) {
    return t == 7 || (t >= 15 && t <= 17);
}

// Serves a single parse, since Run moves the graph out. The bool methods return false only after
// Fail has set `error`, which is why Run may dereference it without a test; a new method has to
// keep to that.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, const ReadLimits& limits)
        : in(bytes), limits(limits), budget(MemoryBudget(bytes.size(), limits.memoryPerByte)) {}

    Result<Graph> Run();

private:
    // The first error wins, so a caller that fails again on the way out cannot hide the cause.
    // Returning false lets callers write `return Fail(...)`.
    bool Fail(std::string message) {
        if (!error) error = Error{in.Offset(), std::move(message)};
        return false;
    }
    bool Truncated(std::string_view what) { return Fail("truncated or malformed: " + std::string(what)); }
    // Gives size * perByte plus the slack, or the largest size_t if that would overflow: 1,000
    // bytes at 10 per byte give 10,000 + 65,536 = 75,536. The max() guards the division against a
    // perByte of 0, which leaves the slack alone as the budget.
    static std::size_t MemoryBudget(std::size_t size, std::size_t perByte) {
        return size > (std::numeric_limits<std::size_t>::max() - kMemorySlack) /
                           std::max<std::size_t>(perByte, 1)
                   ? std::numeric_limits<std::size_t>::max()
                   : size * perByte + kMemorySlack;
    }
    /// Counts `count` things of `size` bytes against the budget before they are allocated.
    bool Charge(std::size_t count, std::size_t size) {
        // Dividing instead of multiplying keeps a huge count from overflowing, and `spent` never
        // passes `budget`, so the subtraction cannot wrap. With budget 100, spent 40 and size 16,
        // 60 / 16 allows 3 things and refuses 4. `size` must not be 0.
        if (count > (budget - spent) / size)
            return Fail("the stream would take more than " + std::to_string(budget) +
                        " bytes of memory, too many for its size");
        spent += count * size;
        return true;
    }

    bool Header();
    bool TopLevel(std::uint8_t type);
    bool Library();
    bool ClassRecord(std::uint8_t type, bool inlineValue, std::size_t depth, Ref& out);
    bool ClassHeader(std::uint8_t type, std::int32_t& id, std::shared_ptr<ClassInfo>& info);
    bool MemberTypes(ClassInfo& info);
    bool TypeInfo(std::uint8_t binaryType, TypeSpec& type);
    bool MemberValues(const ClassInfo& info, std::size_t depth, std::vector<Value>& values);
    bool RecordValue(std::uint8_t type, std::size_t depth, Value& out);
    bool StringRecord(Ref& out);
    bool ArrayRecord(std::uint8_t type, std::size_t depth, Ref& out);
    bool ArrayShape(std::uint8_t type, ArrayObject& array);
    bool Items(const TypeSpec& itemType, std::size_t count, std::size_t depth, std::vector<Value>& items);
    bool NullRun(std::uint8_t type, std::size_t room, std::vector<Value>& items);
    bool ReserveItems(std::size_t count);
    bool Define(std::int32_t id, Slot kind, Ref& out);
    bool Reference(std::int32_t id, Ref& out);
    bool LibraryOf(std::int32_t wireId, LibraryId& out);
    bool Finish();

    wire::Cursor in;
    ReadLimits limits;
    Graph graph;
    // Wire object id to index in graph.objects, entered at the first sight of the id, be it a
    // definition or a reference.
    std::unordered_map<std::int32_t, std::uint32_t> ids;
    // Runs parallel to graph.objects: slots[i] tells the state of objects[i], so both must be
    // appended to together, as Define and Reference do.
    std::vector<Slot> slots;
    // Keyed by the object id of the class record that carried the member list, which is what a
    // ClassWithId record names.
    std::unordered_map<std::int32_t, std::shared_ptr<ClassInfo>> metadata;
    std::unordered_map<std::int32_t, LibraryId> libraries;
    // Items declared by all arrays so far; it never passes limits.maxItems, which ReserveItems
    // relies on.
    std::size_t itemCount = 0;
    std::size_t budget = 0;
    std::size_t spent = 0;
    std::int32_t rootId = 0;
    std::optional<Error> error;
};

Result<Graph> Parser::Run() {
    if (!Header()) return *error;
    for (;;) {
        std::uint8_t type = 0;
        if (!in.U8(type)) return Error{in.Offset(), "stream ends before MessageEnd"};
        // Parsing stops here, so bytes after MessageEnd are not looked at.
        if (type == static_cast<std::uint8_t>(Record::MessageEnd)) break;
        if (!TopLevel(type)) return *error;
    }
    if (!Finish()) return *error;
    return std::move(graph);
}

bool Parser::Header() {
    std::uint8_t type = 0;
    std::int32_t headerId = 0, major = 0, minor = 0;
    if (!in.U8(type)) return Truncated("the header");
    if (type != static_cast<std::uint8_t>(Record::Header))
        return Fail("not a BinaryFormatter stream: first record type is " + std::to_string(type));
    // rootId is kept for Finish, as the object it names has not been read yet; headerId is read
    // just to step over it.
    if (!in.I32(rootId) || !in.I32(headerId) || !in.I32(major) || !in.I32(minor))
        return Truncated("the header");
    if (major != 1 || minor != 0)
        return Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    return true;
}

bool Parser::TopLevel(std::uint8_t type) {
    Ref ref;
    if (type == static_cast<std::uint8_t>(Record::Library)) return Library();
    // Top-level class records are ordinary objects that may be referenced, hence `false`; those
    // met in a value slot are inline. The resulting ref is dropped because such objects are found
    // again by id.
    if (IsClassRecord(type)) return ClassRecord(type, false, 0, ref);
    if (type == static_cast<std::uint8_t>(Record::String)) return StringRecord(ref);
    if (IsArrayRecord(type)) return ArrayRecord(type, 0, ref);
    if (type == 21 || type == 22) return Fail("remoting method records are not supported");
    return Fail("unexpected record type " + std::to_string(type) + " at top level");
}

bool Parser::Library() {
    std::int32_t id = 0;
    std::string name;
    if (!in.I32(id) || !in.Lps(name)) return Truncated("a library record");
    // Wire ids and graph ids differ: two wire ids with the same name share one LibraryId, while
    // one wire id defined twice is an error even if the name is the same.
    if (!libraries.try_emplace(id, graph.AddLibrary(name)).second)
        return Fail("library id " + std::to_string(id) + " defined twice");
    return true;
}

// Looks only at libraries read so far, so a library record has to come before the class or type
// description that uses it.
bool Parser::LibraryOf(std::int32_t wireId, LibraryId& out) {
    auto it = libraries.find(wireId);
    if (it == libraries.end()) return Fail("unknown library id " + std::to_string(wireId));
    out = it->second;
    return true;
}

// Claims an id for a record that is being read. If id 7 was first met in a reference and got index
// 3 as a placeholder, its later definition finds index 3 again, so the Refs already handed out
// need no patching. The empty StringObject is a filler that the caller overwrites by index.
bool Parser::Define(std::int32_t id, Slot kind, Ref& out) {
    auto [it, inserted] = ids.try_emplace(id, static_cast<std::uint32_t>(graph.objects.size()));
    out = Ref{it->second};
    if (inserted) {
        graph.objects.emplace_back(StringObject{});
        slots.push_back(kind);
        return Charge(1, kObjectCost);
    }
    if (slots[it->second] != Slot::Placeholder)
        return Fail("object id " + std::to_string(id) + " defined twice");
    // Reaching this point means the slot is a placeholder, so some earlier reference already
    // points at the id, which an inline value does not allow. Reference refuses the opposite
    // order.
    if (kind == Slot::Inline)
        return Fail("object id " + std::to_string(id) + " is an inline value but is referenced");
    slots[it->second] = kind;
    return true;
}

bool Parser::Reference(std::int32_t id, Ref& out) {
    auto [it, inserted] = ids.try_emplace(id, static_cast<std::uint32_t>(graph.objects.size()));
    out = Ref{it->second};
    if (inserted) {
        graph.objects.emplace_back(StringObject{});
        slots.push_back(Slot::Placeholder);
        return Charge(1, kObjectCost);
    }
    if (slots[it->second] == Slot::Inline) {
        return Fail("reference to inline value id " + std::to_string(id));
    }
    return true;
}

bool Parser::ClassRecord(std::uint8_t type, bool inlineValue, std::size_t depth, Ref& out) {
    if (depth > limits.maxDepth) return Fail("records nested deeper than " + std::to_string(limits.maxDepth));
    std::int32_t id = 0;
    std::shared_ptr<ClassInfo> info;
    if (!ClassHeader(type, id, info)) return false;
    // The id is claimed before the members are read, so an object may refer to itself, while an
    // inline value that tries to is caught by Reference.
    if (!Define(id, inlineValue ? Slot::Inline : Slot::Object, out)) return false;
    // Registered before the values, so a nested ClassWithId can already use this class. The id of
    // a ClassWithId record is not registered: later records must name the one that carried the
    // member list.
    if (type != static_cast<std::uint8_t>(Record::ClassWithId)) metadata.insert_or_assign(id, info);
    // Values are gathered locally and stored by index at the end, because nested records append to
    // graph.objects and may move its elements.
    std::vector<Value> values;
    if (!MemberValues(*info, depth, values)) return false;
    graph.objects[out.index] = ClassObject{std::move(info), std::move(values), inlineValue};
    return true;
}

bool Parser::ClassHeader(std::uint8_t type, std::int32_t& id, std::shared_ptr<ClassInfo>& info) {
    const auto record = static_cast<Record>(type);
    if (record == Record::ClassWithId) {
        std::int32_t metadataId = 0;
        if (!in.I32(id) || !in.I32(metadataId)) return Truncated("a ClassWithId record");
        auto it = metadata.find(metadataId);
        if (it == metadata.end())
            return Fail("ClassWithId refers to unknown metadata id " + std::to_string(metadataId));
        // The ClassInfo is shared, not copied, so objects built from the same metadata point to
        // one member list.
        info = it->second;
        return true;
    }
    if (!Charge(1, sizeof(ClassInfo) + 4 * sizeof(void*))) return false;
    info = std::make_shared<ClassInfo>();
    std::int32_t count = 0;
    if (!in.I32(id) || !in.Lps(info->name) || !in.I32(count)) return Truncated("a class record");
    // A member name takes at least its length byte, so a count above the bytes left cannot be
    // honest and is refused before the resize.
    if (count < 0 || static_cast<std::size_t>(count) > in.Left())
        return Fail("class " + info->name + " declares " + std::to_string(count) + " members");
    if (!Charge(static_cast<std::size_t>(count), sizeof(MemberInfo))) return false;
    info->members.resize(static_cast<std::size_t>(count));
    for (auto& member : info->members) {
        if (!in.Lps(member.name)) return Truncated("the member names of " + info->name);
    }
    const bool typed =
        record == Record::ClassWithMembersAndTypes || record == Record::SystemClassWithMembersAndTypes;
    // Without member types every value is a full record, as for members declared `object`.
    if (typed && !MemberTypes(*info)) return false;
    // The system class records carry no library id, so their info keeps the default
    // kSystemLibrary.
    if (record == Record::ClassWithMembersAndTypes || record == Record::ClassWithMembers) {
        std::int32_t lib = 0;
        if (!in.I32(lib)) return Truncated("a class record");
        if (!LibraryOf(lib, info->library)) return false;
    }
    return true;
}

// The type bytes of all members come first and their extra data afterwards, hence two passes. For
// a primitive, a string and a system class, that is three type bytes, then the primitive's code,
// nothing for the string, and the class name.
bool Parser::MemberTypes(ClassInfo& info) {
    std::vector<std::uint8_t> types(info.members.size());
    for (auto& t : types) {
        if (!in.U8(t)) return Truncated("the member types of " + info.name);
        if (t > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            return Fail("bad member type " + std::to_string(t) + " in class " + info.name);
    }
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (!TypeInfo(types[i], info.members[i].type)) return false;
    }
    return true;
}

bool Parser::TypeInfo(std::uint8_t binaryType, TypeSpec& type) {
    type.binary = static_cast<BinaryType>(binaryType);
    switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: {
        std::uint8_t p = 0;
        if (!in.U8(p)) return Truncated("a type description");
        // Checked before the cast, because in.Primitive and MinWireSize are later called with this
        // type.
        if (!wire::IsValuePrimitive(p)) return Fail("bad primitive type " + std::to_string(p));
        type.primitive = static_cast<PrimitiveType>(p);
        return true;
    }
    case BinaryType::SystemClass:
        if (!in.Lps(type.className)) return Truncated("a type description");
        return true;
    case BinaryType::Class: {
        std::int32_t lib = 0;
        if (!in.Lps(type.className) || !in.I32(lib)) return Truncated("a type description");
        return LibraryOf(lib, type.library);
    }
    default:
        return true;
    }
}

bool Parser::MemberValues(const ClassInfo& info, std::size_t depth, std::vector<Value>& values) {
    // Every value takes at least one byte, which bounds what a reused metadata record can make us allocate.
    if (info.members.size() > in.Left()) return Truncated("the member values of " + info.name);
    if (!Charge(info.members.size(), sizeof(Value))) return false;
    values.resize(info.members.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const TypeSpec& type = info.members[i].type;
        // Members declared primitive are stored as bare values with no record byte in front; the
        // other kinds start with one.
        if (type.binary == BinaryType::Primitive) {
            if (!in.Primitive(type.primitive, values[i]))
                return Fail("bad or truncated value of " + info.name + "." + info.members[i].name);
            continue;
        }
        std::uint8_t record = 0;
        // Library records may stand in front of a value and are consumed here without filling the
        // slot.
        do {
            if (!in.U8(record)) return Truncated("the member values of " + info.name);
        } while (record == static_cast<std::uint8_t>(Record::Library) && Library());
        // The loop also ends when Library() fails, with `record` still naming a library; `error`
        // tells that case from a real value.
        if (error) return false;
        if (!RecordValue(record, depth, values[i])) return false;
    }
    return true;
}

bool Parser::RecordValue(std::uint8_t type, std::size_t depth, Value& out) {
    Ref ref;
    switch (static_cast<Record>(type)) {
    case Record::ObjectNull:
        out = Null{};
        return true;
    // Only the index is stored and nothing is followed, so cycles between objects cost no
    // recursion.
    case Record::MemberReference: {
        std::int32_t id = 0;
        if (!in.I32(id)) return Truncated("a member reference");
        if (!Reference(id, ref)) return false;
        out = ref;
        return true;
    }
    case Record::MemberPrimitiveTyped: {
        std::uint8_t p = 0;
        if (!in.U8(p)) return Truncated("a typed primitive");
        if (!wire::IsValuePrimitive(p)) return Fail("bad primitive type " + std::to_string(p));
        if (!in.Primitive(static_cast<PrimitiveType>(p), out))
            return Fail("bad or truncated typed primitive");
        return true;
    }
    case Record::String:
        if (!StringRecord(ref)) return false;
        out = ref;
        return true;
    default:
        break;
    }
    if (IsClassRecord(type)) {
        // Depth counts nesting, starting from 0 at top level: with maxDepth 2, a record at depth 2
        // is read and one inside it, at depth 3, is refused. This bounds the recursion through
        // MemberValues and Items.
        if (!ClassRecord(type, true, depth + 1, ref)) return false;
    } else if (IsArrayRecord(type)) {
        if (!ArrayRecord(type, depth + 1, ref)) return false;
    } else {
        // Null runs end up here when they stand for a class member; Items takes them out before
        // calling this method.
        return Fail("unexpected record type " + std::to_string(type) + " where a value belongs");
    }
    out = ref;
    return true;
}

bool Parser::StringRecord(Ref& out) {
    std::int32_t id = 0;
    StringObject text;
    if (!in.I32(id) || !in.Lps(text.value)) return Truncated("a string record");
    if (!Define(id, Slot::Object, out)) return false;
    graph.objects[out.index] = std::move(text);
    return true;
}

bool Parser::ArrayRecord(std::uint8_t type, std::size_t depth, Ref& out) {
    if (depth > limits.maxDepth) return Fail("records nested deeper than " + std::to_string(limits.maxDepth));
    std::int32_t id = 0;
    if (!in.I32(id)) return Truncated("an array record");
    ArrayObject array;
    if (!ArrayShape(type, array)) return false;
    std::size_t count = 1;
    for (std::int32_t length : array.lengths) {
        const auto n = static_cast<std::size_t>(length);
        // Tests the product before forming it. With a limit of 1,000 and lengths 50 and 30, the
        // count is 50 after the first step, and 50 > 1,000 / 30 = 33 refuses the second. A length
        // of 0 skips the division and makes the count 0, which later lengths cannot raise.
        if (n != 0 && count > limits.maxItems / n)
            return Fail("array larger than the limit of " + std::to_string(limits.maxItems) + " items");
        count *= n;
    }
    if (!ReserveItems(count)) return false;
    // Primitive items have no null runs, so each takes its minimum size: 100 bytes left at 4 per
    // item allow at most 25. This stops a large declared count before Items allocates for it.
    if (array.itemType.binary == BinaryType::Primitive &&
        count > in.Left() / wire::MinWireSize(array.itemType.primitive))
        return Truncated("the items of an array of " + std::to_string(count));
    // Claimed before the items are read so that they can refer back to this array. The array
    // itself stays local until it is complete, which keeps references into its items valid while
    // nested records grow the graph.
    if (!Define(id, Slot::Object, out)) return false;
    if (!Items(array.itemType, count, depth, array.items)) return false;
    graph.objects[out.index] = std::move(array);
    return true;
}

bool Parser::ArrayShape(std::uint8_t type, ArrayObject& array) {
    std::int32_t length = 0;
    const auto record = static_cast<Record>(type);
    // The three single-dimension records hold a length and, for primitives alone, a type code. A
    // BinaryArray spells out kind, rank, lengths, lower bounds and item type, in that order.
    if (record != Record::BinaryArray) {
        if (!in.I32(length)) return Truncated("an array record");
        if (length < 0) return Fail("negative array length " + std::to_string(length));
        array.lengths = {length};
        if (record == Record::ArraySingleObject) array.itemType = TypeSpec::Object();
        if (record == Record::ArraySingleString) array.itemType = TypeSpec::String();
        if (record != Record::ArraySinglePrimitive) return true;
        std::uint8_t p = 0;
        if (!in.U8(p)) return Truncated("an array record");
        if (!wire::IsValuePrimitive(p)) return Fail("bad primitive type " + std::to_string(p));
        array.itemType = TypeSpec::Primitive(static_cast<PrimitiveType>(p));
        return true;
    }
    std::uint8_t kind = 0, itemType = 0;
    std::int32_t rank = 0;
    if (!in.U8(kind) || !in.I32(rank)) return Truncated("an array record");
    if (kind > static_cast<std::uint8_t>(ArrayKind::RectangularOffset))
        return Fail("bad array kind " + std::to_string(kind));
    array.kind = static_cast<ArrayKind>(kind);
    const bool rectangular =
        array.kind == ArrayKind::Rectangular || array.kind == ArrayKind::RectangularOffset;
    // Kinds that are not rectangular have exactly one dimension; a jagged array nests arrays as
    // items instead.
    if (rank < 1 || rank > kMaxRank || (!rectangular && rank != 1))
        return Fail("bad array rank " + std::to_string(rank));
    array.lengths.resize(static_cast<std::size_t>(rank));
    for (auto& n : array.lengths) {
        if (!in.I32(n)) return Truncated("an array record");
        if (n < 0) return Fail("negative array length " + std::to_string(n));
    }
    // Relies on the offset kinds coming last in ArrayKind. Without them lowerBounds stays empty.
    if (kind >= static_cast<std::uint8_t>(ArrayKind::SingleOffset)) {
        array.lowerBounds.resize(static_cast<std::size_t>(rank));
        for (auto& b : array.lowerBounds) {
            if (!in.I32(b)) return Truncated("an array record");
        }
    }
    if (!in.U8(itemType)) return Truncated("an array record");
    if (itemType > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
        return Fail("bad array item type " + std::to_string(itemType));
    return TypeInfo(itemType, array.itemType);
}

bool Parser::ReserveItems(std::size_t count) {
    // The limit holds for the whole stream, not for each array: with a limit of 1,000 and 900
    // items taken, an array of 101 fails. Null items count too.
    if (count > limits.maxItems - itemCount)
        return Fail("more than " + std::to_string(limits.maxItems) + " array items in the stream");
    itemCount += count;
    return true;
}

bool Parser::Items(const TypeSpec& itemType, std::size_t count, std::size_t depth,
                   std::vector<Value>& items) {
    if (itemType.binary == BinaryType::Primitive) {
        if (!Charge(count, sizeof(Value))) return false;
        items.resize(count);
        for (auto& item : items) {
            if (!in.Primitive(itemType.primitive, item)) return Fail("bad or truncated array item");
        }
        return true;
    }
    // Null runs make items cheaper than a byte, so only what the bytes left can hold is reserved; runs
    // beyond it are charged as they come.
    if (!Charge(std::min(count, in.Left()), sizeof(Value))) return false;
    items.reserve(std::min(count, in.Left()));
    // Counts items, not records: a library record adds none and a null run may add many.
    while (items.size() < count) {
        std::uint8_t record = 0;
        if (!in.U8(record)) return Truncated("the items of an array");
        if (record == static_cast<std::uint8_t>(Record::Library)) {
            if (!Library()) return false;
        } else if (record == static_cast<std::uint8_t>(Record::ObjectNullMultiple) ||
                   record == static_cast<std::uint8_t>(Record::ObjectNullMultiple256)) {
            if (!NullRun(record, count - items.size(), items)) return false;
        } else {
            // The slot is made first and filled in place. Nested records write to their own
            // vectors, so the reference to back() holds until RecordValue returns.
            items.emplace_back();
            if (!RecordValue(record, depth, items.back())) return false;
        }
    }
    return true;
}

bool Parser::NullRun(std::uint8_t type, std::size_t room, std::vector<Value>& items) {
    std::size_t run = 0;
    if (type == static_cast<std::uint8_t>(Record::ObjectNullMultiple256)) {
        std::uint8_t n = 0;
        if (!in.U8(n)) return Truncated("a null run");
        run = n;
    } else {
        std::int32_t n = 0;
        if (!in.I32(n)) return Truncated("a null run");
        if (n < 0) return Fail("negative null run " + std::to_string(n));
        run = static_cast<std::size_t>(n);
    }
    // A run has to end within its array: with 10 items declared and 8 read, a run of 3 is refused.
    // This also keeps the final size equal to the product of the lengths.
    if (run > room) return Fail("null run of " + std::to_string(run) + " overruns the array");
    if (!Charge(run, sizeof(Value))) return false;
    // The nulls of the run are stored as default-constructed values.
    items.resize(items.size() + run);
    return true;
}

bool Parser::Finish() {
    // An open placeholder still holds the filler string and would pass for a real empty one, so it
    // must not leave the parser.
    for (const auto& [id, index] : ids) {
        if (slots[index] == Slot::Placeholder)
            return Fail("object id " + std::to_string(id) + " is referenced but never defined");
    }
    // Looked up after the loop above, so an id found here is known to be defined and not merely
    // referenced.
    auto root = ids.find(rootId);
    if (root == ids.end()) return Fail("root object id " + std::to_string(rootId) + " is not in the stream");
    graph.root = Ref{root->second};
    return true;
}

} // namespace

Result<Graph> Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits) {
    return Parser(bytes, limits).Run();
}

} // namespace tf::nrbf
