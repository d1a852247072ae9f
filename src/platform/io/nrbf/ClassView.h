#pragma once
/// Checked, read-only access to a class object's members by name. Accessors fail with an Error naming
/// the class and member when the member is missing, of another declared type, or null where a value is
/// needed (test IsNull first for members that may be null). Views borrow the graph; keep it alive.

#include "io/nrbf/Graph.h"
#include "io/nrbf/Result.h"
#include "io/nrbf/Types.h"
#include "io/nrbf/Value.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tf::nrbf {

class ListView;

class ClassView {
public:
    /// Fails unless `ref` names a class object of `graph`.
    static Result<ClassView> Of(const Graph& graph, Ref ref);
    static Result<ClassView> Root(const Graph& graph) { return Of(graph, graph.root); }

    std::string_view ClassName() const { return object->info->name; }
    const ClassInfo& Info() const { return *object->info; }
    Ref Object() const { return ref; }

    bool Has(std::string_view name) const;
    /// True when the member exists and holds null.
    bool IsNull(std::string_view name) const;

    Result<bool> Bool(std::string_view name) const;
    Result<std::int32_t> Int32(std::string_view name) const;
    Result<std::int64_t> Int64(std::string_view name) const;
    Result<float> Single(std::string_view name) const;
    Result<double> Double(std::string_view name) const;
    Result<nrbf::DateTime> DateTime(std::string_view name) const;
    /// The bytes of a String member; fails when it is null.
    Result<std::string_view> String(std::string_view name) const;
    /// The `value__` of an enum member (an inline class with one Int32 member `value__`).
    Result<std::int32_t> Enum(std::string_view name) const;
    /// The class object a member holds (a reference or an inline struct).
    Result<ClassView> Class(std::string_view name) const;
    /// The List<T> a member holds.
    Result<ListView> List(std::string_view name) const;
    /// The raw value of any member.
    Result<Value> Member(std::string_view name) const;

private:
    ClassView(const Graph& graph, Ref ref, const ClassObject& object)
        : graph(&graph), ref(ref), object(&object) {}
    Result<std::size_t> Index(std::string_view name) const;
    Error Fail(std::string_view name, std::string_view reason) const;
    template <class T> Result<T> PrimitiveMember(std::string_view name, PrimitiveType type) const;

    const Graph* graph;
    Ref ref;
    const ClassObject* object;
};

/// A List<T>: `_size` entries of its `_items` array, plus the stored capacity and `_version`.
class ListView {
public:
    /// Fails unless `ref` names a list object (members `_items`, `_size`, `_version`) of `graph`.
    static Result<ListView> Of(const Graph& graph, Ref ref);

    std::int32_t Size() const { return size; }
    std::int32_t Capacity() const;
    std::int32_t Version() const { return version; }

    /// Entry `index` (< Size()); null entries hold Null.
    const Value& At(std::size_t index) const { return items->items[index]; }
    /// Entry `index` as a class object; fails when it is null or not a class object.
    Result<ClassView> ClassAt(std::size_t index) const;

private:
    ListView(const Graph& graph, const ArrayObject& items, std::int32_t size, std::int32_t version)
        : graph(&graph), items(&items), size(size), version(version) {}

    const Graph* graph;
    const ArrayObject* items;
    std::int32_t size;
    std::int32_t version;
};

} // namespace tf::nrbf
