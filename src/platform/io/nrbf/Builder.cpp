/*
 * Fills a Graph with class objects, strings and arrays that refer to each other by Ref. The typed
 * methods of ClassBuilder reduce to Member, which calls GraphBuilder::Append to store the value
 * and keep the object's layout in step with it. ListBuilder edits a list object and its items
 * array directly, looking both up in the graph on each call, so copied handles see the same state.
 * GraphBuilder remembers the newest layout and the empty array per class and library; Append and
 * SetCapacity make sure that changing one object leaves others that share these untouched.
 */
#include "io/nrbf/Builder.h"

#include <algorithm>
#include <cassert>

namespace tf::nrbf {
namespace {

// Positions in a list object's values. They must match the order in which NewList adds the
// members.
enum ListMember : std::size_t { kItems = 0, kSize = 1, kVersion = 2 };

// Gives a pointer into the vector, or null when the library has no entry. Adding an entry can move
// the elements, so use the pointer before that.
template <class T> T* Find(std::vector<std::pair<LibraryId, T>>& entries, LibraryId library) {
    for (auto& [lib, value] : entries) {
        if (lib == library) return &value;
    }
    return nullptr;
}

} // namespace

ClassBuilder& ClassBuilder::Member(std::string_view name, TypeSpec type, Value value) {
    context->Append(object, name, std::move(type), std::move(value));
    return *this;
}

ClassBuilder& ClassBuilder::Primitive(std::string_view name, const Value& value) {
    // The declared type comes from the value itself, so the C++ type passed in decides it: a
    // std::int64_t declares Int64 even when the number is small.
    const PrimitiveType type = PrimitiveTypeOf(value);
    assert(type != PrimitiveType::Null &&
           "Primitive() needs a primitive value; use Member() for Null or Ref");
    return Member(name, TypeSpec::Primitive(type), value);
}

ClassBuilder& ClassBuilder::Bool(std::string_view name, bool value) {
    return Primitive(name, value);
}
ClassBuilder& ClassBuilder::Int32(std::string_view name, std::int32_t value) {
    return Primitive(name, value);
}
ClassBuilder& ClassBuilder::Int64(std::string_view name, std::int64_t value) {
    return Primitive(name, value);
}
ClassBuilder& ClassBuilder::Single(std::string_view name, float value) {
    return Primitive(name, value);
}
ClassBuilder& ClassBuilder::Double(std::string_view name, double value) {
    return Primitive(name, value);
}
ClassBuilder& ClassBuilder::DateTime(std::string_view name, nrbf::DateTime value) {
    return Primitive(name, value);
}

ClassBuilder& ClassBuilder::String(std::string_view name, std::string_view value) {
    // The text becomes an object of its own and the member holds a Ref to it. Each call adds a new
    // object, also for equal texts.
    const Ref text = context->graph.Add(StringObject{std::string(value)});
    return Member(name, TypeSpec::String(), text);
}

ClassBuilder& ClassBuilder::NullString(std::string_view name) {
    return Member(name, TypeSpec::String(), Null{});
}

ClassBuilder& ClassBuilder::Enum(std::string_view name, std::string_view enumClass, LibraryId library,
                                 std::int32_t value) {
    // The box is completed before the member is added, but the order in the graph does not matter
    // to the parent: it only stores the Ref.
    ClassBuilder box = context->NewClass(enumClass, library, true);
    box.Int32("value__", value);
    return Member(name, TypeSpec::Class(std::string(enumClass), library), box.Object());
}

ClassBuilder ClassBuilder::Class(std::string_view name, std::string_view className, LibraryId library) {
    ClassBuilder child = context->NewClass(className, library, false);
    // The member is appended before the caller fills the child, so the parent's member order
    // follows the calls on the parent, whenever the child is completed.
    Member(name, TypeSpec::Class(std::string(className), library), child.Object());
    return child;
}

ClassBuilder ClassBuilder::Struct(std::string_view name, std::string_view className, LibraryId library) {
    // Differs from Class only in the inline flag set on the new object.
    ClassBuilder child = context->NewClass(className, library, true);
    Member(name, TypeSpec::Class(std::string(className), library), child.Object());
    return child;
}

ClassBuilder& ClassBuilder::NullClass(std::string_view name, std::string_view className, LibraryId library) {
    return Member(name, TypeSpec::Class(std::string(className), library), Null{});
}

ListBuilder ClassBuilder::List(std::string_view name, std::string_view elementClass, LibraryId library) {
    ListBuilder list = context->NewList(elementClass, library);
    // The declared type is the full generic list name, which NewList also gives the object itself;
    // the two have to agree.
    Member(name, TypeSpec::SystemClass(context->ListClassName(elementClass, library)), list.Object());
    return list;
}

ClassBuilder& ClassBuilder::NullList(std::string_view name, std::string_view elementClass,
                                     LibraryId library) {
    return Member(name, TypeSpec::SystemClass(context->ListClassName(elementClass, library)), Null{});
}

ClassBuilder ListBuilder::Add() {
    const ClassObject* self = context->graph.ClassAt(list);
    // The element class is read from the items array, so the caller need not repeat it and entries
    // made here match the array's declared type.
    const ArrayObject* items = context->graph.ArrayAt(std::get<Ref>(self->values[kItems]));
    ClassBuilder entry = context->NewClass(items->itemType.className, items->itemType.library, false);
    AddValue(entry.Object());
    return entry;
}

// Example: with size 4 and capacity 4 the capacity becomes 8, the value goes to index 4, the size
// becomes 5 and the version rises by one. Below capacity only the last three steps happen.
ListBuilder& ListBuilder::AddValue(Value value) {
    const std::int32_t size = Size();
    if (size == Capacity()) SetCapacity(size == 0 ? 4 : size * 2); // List<T>'s growth rule
    // Looked up after the growth step, because SetCapacity may have put a different array behind
    // the items member.
    ClassObject* self = context->graph.ClassAt(list);
    context->graph.ArrayAt(std::get<Ref>(self->values[kItems]))->items[static_cast<std::size_t>(size)] =
        std::move(value);
    self->values[kSize] = size + 1;
    self->values[kVersion] = std::get<std::int32_t>(self->values[kVersion]) + 1;
    return *this;
}

ListBuilder& ListBuilder::SetCapacity(std::int32_t capacity) {
    Graph& graph = context->graph;
    // Entries in use are never cut off: asking for 0 on a list of 3 gives 3. Capacity 0 is thus
    // reached only by an empty list.
    capacity = std::max(capacity, Size());
    const Ref itemsRef = std::get<Ref>(graph.ClassAt(list)->values[kItems]);
    const ArrayObject& current = *graph.ArrayAt(itemsRef);
    if (static_cast<std::size_t>(capacity) == current.items.size()) return *this;
    Ref next = itemsRef;
    if (capacity == 0) {
        // Returns to the shared array. The resize below then asks for length 0 on an array that is
        // already empty and changes nothing for its other users.
        next = context->EmptyArray(current.itemType);
    } else if (current.items.empty()) {
        // The empty array may be shared with other lists, so a growing list gets its own.
        TypeSpec itemType = current.itemType;
        next = graph.Add(ArrayObject{ArrayKind::Single, {0}, {}, std::move(itemType), {}});
    }
    // Looked up anew, since `next` may name an array added just above. An array that already had
    // slots belongs to this list and is resized in place.
    ArrayObject* items = graph.ArrayAt(next);
    items->items.resize(static_cast<std::size_t>(capacity));
    // The stored dimension has to equal the number of slots.
    items->lengths = {capacity};
    graph.ClassAt(list)->values[kItems] = next;
    return *this;
}

// AddValue raises the version, so set it after the entries: adding 3 entries to a new list gives
// 3, and SetVersion(7) then reproduces a list read with 7.
ListBuilder& ListBuilder::SetVersion(std::int32_t version) {
    context->graph.ClassAt(list)->values[kVersion] = version;
    return *this;
}

std::int32_t ListBuilder::Size() const {
    return std::get<std::int32_t>(context->graph.ClassAt(list)->values[kSize]);
}

// The capacity is not a member of its own; it is the length of the items array, unused slots
// included.
std::int32_t ListBuilder::Capacity() const {
    const ClassObject* self = context->graph.ClassAt(list);
    return static_cast<std::int32_t>(
        context->graph.ArrayAt(std::get<Ref>(self->values[kItems]))->items.size());
}

ClassBuilder GraphBuilder::Root(std::string_view className, LibraryId library) {
    ClassBuilder root = NewClass(className, library, false);
    // A later call to Root makes its own object the root; the earlier one stays in the graph.
    graph.root = root.Object();
    return root;
}

ClassBuilder GraphBuilder::NewClass(std::string_view className, LibraryId library, bool inlineValue) {
    // The object starts without values even when its layout already lists members from earlier
    // objects. Append then checks each added member against that layout.
    return ClassBuilder(*this, graph.Add(ClassObject{SharedInfo(className, library), {}, inlineValue}));
}

ListBuilder GraphBuilder::NewList(std::string_view elementClass, LibraryId library) {
    // The list class itself belongs to the system library; the element's library appears only
    // inside its name and in the type of the items array.
    ClassBuilder list = NewClass(ListClassName(elementClass, library), kSystemLibrary, false);
    const Ref items = EmptyArray(TypeSpec::Class(std::string(elementClass), library));
    list.Member("_items", TypeSpec::Class(std::string(elementClass) + "[]", library), items)
        .Int32("_size", 0)
        .Int32("_version", 0);
    return ListBuilder(*this, list.Object());
}

std::string GraphBuilder::ListClassName(std::string_view elementClass, LibraryId library) const {
    assert(library >= 0 && static_cast<std::size_t>(library) < graph.libraries.size() &&
           "List element classes must come from a library added to the graph");
    return "System.Collections.Generic.List`1[[" + std::string(elementClass) + ", " +
           graph.libraries[static_cast<std::size_t>(library)] + "]]";
}

// Returns the newest layout for this class and library while some object still uses it. The table
// holds weak pointers, so it keeps no layout alive and does not count as a user in Append's
// use_count test.
std::shared_ptr<ClassInfo> GraphBuilder::SharedInfo(std::string_view className, LibraryId library) {
    auto entry = infos.find(className);
    if (entry == infos.end()) entry = infos.emplace(std::string(className), decltype(entry->second){}).first;
    if (auto* known = Find(entry->second, library)) {
        if (auto info = known->lock()) return info;
    }
    auto info = std::make_shared<ClassInfo>(ClassInfo{std::string(className), library, {}});
    // An entry whose layout has expired is reused, which leaves one entry per library.
    if (auto* known = Find(entry->second, library)) {
        *known = info;
    } else {
        entry->second.emplace_back(library, info);
    }
    return info;
}

// Objects of one class share their ClassInfo while they add the same members in the same order. An
// object that departs from it (or runs ahead of the others) continues on a copy, so no object ever
// changes another object's layout.
void GraphBuilder::Append(Ref object, std::string_view name, TypeSpec type, Value value) {
    ClassObject* target = graph.ClassAt(object);
    assert(target && "ClassBuilder refers to an object that is not a class object");
    std::shared_ptr<ClassInfo>& info = target->info;
    // The number of values is also the index of the next member, so the layout can be longer than
    // the object but must not be shorter.
    const std::size_t at = target->values.size();
    const bool follows =
        at < info->members.size() && info->members[at].name == name && info->members[at].type == type;
    if (!follows) {
        // A layout can be extended in place only by its sole user standing at its end. Example: A
        // has x, y and B shares that layout. B adds x and follows; then it adds z where y is
        // expected, so B gets a copy cut to x and appends z, while A keeps x, y.
        if (info.use_count() > 1 || at != info->members.size()) {
            auto copy = std::make_shared<ClassInfo>(ClassInfo{info->name, info->library, {}});
            copy->members.assign(info->members.begin(),
                                 info->members.begin() + static_cast<std::ptrdiff_t>(at));
            info = std::move(copy);
            if (auto entry = infos.find(info->name); entry != infos.end()) {
                // The next new object starts from this copy, so a series of objects with the
                // changed layout shares it again. Classes without an entry in the table are left
                // out.
                if (auto* known = Find(entry->second, info->library)) *known = info;
            }
        }
        info->members.push_back(MemberInfo{std::string(name), std::move(type)});
    }
    target->values.push_back(std::move(value));
}

// One array per element class and library: the first call adds it, later calls return the same
// Ref. It must stay empty, which is why SetCapacity gives a growing list a new array.
Ref GraphBuilder::EmptyArray(const TypeSpec& itemType) {
    auto entry = emptyArrays.find(itemType.className);
    if (entry == emptyArrays.end())
        entry = emptyArrays.emplace(itemType.className, decltype(entry->second){}).first;
    if (const Ref* known = Find(entry->second, itemType.library)) return *known;
    const Ref empty = graph.Add(ArrayObject{ArrayKind::Single, {0}, {}, itemType, {}});
    entry->second.emplace_back(itemType.library, empty);
    return empty;
}

} // namespace tf::nrbf
