#pragma once
/// Builds class objects member by member, in declared order, the way the runtime lays them out.
/// GraphBuilder must outlive the ClassBuilder/ListBuilder handles it gives out, and the Graph must
/// outlive the GraphBuilder. Handles are small (context pointer + Ref) and may be copied freely.
///
///     Graph graph;
///     GraphBuilder build(graph);
///     LibraryId lib = graph.AddLibrary("Asm, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
///     ClassBuilder root = build.Root("Ns.Player", lib);
///     root.String("name", "KT04217").Int32("age", 0).Single("sound", 1.0f).Bool("vibrate", true);
///
/// Enum member: `root.Enum("drive", "Ns.Drive", lib, 1)` declares the member as Class "Ns.Drive" and
///   stores an inline class object "Ns.Drive" with the single member `value__` (Int32 1), as the
///   runtime writes enums; ClassView::Enum reads it back as int32.
/// Nested class member: `ClassBuilder cfg = root.Class("config", "Ns.Config", lib);` adds the member now
///   (a reference to a new object) and returns the new object's builder; fill it whenever you like.
/// List<T> of class objects: `ListBuilder list = root.List("items", "Ns.Item", lib);` then
///   `list.Add().Int32("ID", 1).Bool("Unlock", true);` per entry. Adding grows the capacity 0, 4, 8, 16,
///   ... and counts `_version` up by one per entry; empty lists of one element class share one empty
///   `_items` array. To reproduce a list that was read, call SetCapacity/SetVersion with its values.
/// Null member: `root.NullString("s")`, `root.NullClass("config", "Ns.Config", lib)`,
///   `root.NullList("items", "Ns.Item", lib)`: the member keeps its declared type, its value is null.

#include "io/nrbf/Graph.h"
#include "io/nrbf/Types.h"
#include "io/nrbf/Value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tf::nrbf {

class GraphBuilder;
class ListBuilder;

/// Appends members to one class object. Members must be added in the class's declared order.
class ClassBuilder {
public:
    ClassBuilder(GraphBuilder& context, Ref object) : context(&context), object(object) {}

    ClassBuilder& Bool(std::string_view name, bool value);
    ClassBuilder& Int32(std::string_view name, std::int32_t value);
    ClassBuilder& Int64(std::string_view name, std::int64_t value);
    ClassBuilder& Single(std::string_view name, float value);
    ClassBuilder& Double(std::string_view name, double value);
    ClassBuilder& DateTime(std::string_view name, nrbf::DateTime value);
    /// A primitive member whose kind is the value's own (any alternative of Value but Null and Ref).
    ClassBuilder& Primitive(std::string_view name, const Value& value);
    /// A String member holding a new string object.
    ClassBuilder& String(std::string_view name, std::string_view value);
    ClassBuilder& NullString(std::string_view name);
    /// A member of enum class `enumClass`, stored inline as {value__: Int32}.
    ClassBuilder& Enum(std::string_view name, std::string_view enumClass, LibraryId library,
                       std::int32_t value);
    /// A member referring to a new object of class `className`; returns that object's builder.
    ClassBuilder Class(std::string_view name, std::string_view className, LibraryId library);
    /// A member holding a new inline value-type object (a struct) of class `className`.
    ClassBuilder Struct(std::string_view name, std::string_view className, LibraryId library);
    ClassBuilder& NullClass(std::string_view name, std::string_view className, LibraryId library);
    /// A member holding a new, empty List<elementClass>; returns the list's builder.
    ListBuilder List(std::string_view name, std::string_view elementClass, LibraryId library);
    ClassBuilder& NullList(std::string_view name, std::string_view elementClass, LibraryId library);
    /// Any member: declared type and value as given (a Ref must name an object of the same graph).
    ClassBuilder& Member(std::string_view name, TypeSpec type, Value value);

    Ref Object() const { return object; }

private:
    GraphBuilder* context;
    Ref object;
};

/// One List<T> of class objects: the list object and its `_items` array. `list` must be a list made by
/// GraphBuilder (or read, with the members `_items`, `_size`, `_version` in that order).
class ListBuilder {
public:
    ListBuilder(GraphBuilder& context, Ref list) : context(&context), list(list) {}

    /// Appends a new element object of the list's element class and returns its builder.
    ClassBuilder Add();
    /// Appends an existing object (or Null) as the next entry.
    ListBuilder& AddValue(Value value);
    /// Sets the capacity (at least the size), as List<T>.Capacity does; 0 shares the empty array.
    ListBuilder& SetCapacity(std::int32_t capacity);
    ListBuilder& SetVersion(std::int32_t version);

    std::int32_t Size() const;
    std::int32_t Capacity() const;
    Ref Object() const { return list; }

private:
    GraphBuilder* context;
    Ref list;
};

/// Creates objects in a graph and keeps what objects of one class share: their ClassInfo and the empty
/// `_items` array of each element class.
class GraphBuilder {
public:
    explicit GraphBuilder(Graph& graph) : graph(graph) {}

    /// A new class object that becomes the graph's root.
    ClassBuilder Root(std::string_view className, LibraryId library);
    /// A new class object, not yet referred to by anything.
    ClassBuilder NewClass(std::string_view className, LibraryId library, bool inlineValue = false);
    /// A new, empty List<elementClass> object, not yet referred to by anything.
    ListBuilder NewList(std::string_view elementClass, LibraryId library);

    /// "System.Collections.Generic.List`1[[Ns.T, <library display name>]]".
    std::string ListClassName(std::string_view elementClass, LibraryId library) const;

    Graph& Target() { return graph; }

private:
    friend class ClassBuilder;
    friend class ListBuilder;

    std::shared_ptr<ClassInfo> SharedInfo(std::string_view className, LibraryId library);
    void Append(Ref object, std::string_view name, TypeSpec type, Value value);
    Ref EmptyArray(const TypeSpec& itemType);

    template <class T>
    using ByClass = std::map<std::string, std::vector<std::pair<LibraryId, T>>, std::less<>>;

    Graph& graph;
    ByClass<std::weak_ptr<ClassInfo>> infos; // newest layout per class, for the next object to share
    ByClass<Ref> emptyArrays;
};

} // namespace tf::nrbf
