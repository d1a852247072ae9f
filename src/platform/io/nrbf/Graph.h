#pragma once
/// The object graph of one stream: libraries, objects (strings, class objects, arrays) addressed by Ref,
/// and the root. Graphs may contain cycles between referenced objects; only reachable objects are written.

#include "io/nrbf/Types.h"
#include "io/nrbf/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tf::nrbf {

struct MemberInfo {
    std::string name;
    TypeSpec type;
    bool operator==(const MemberInfo&) const = default;
};

/// A class's name, library and ordered members. Objects of one class usually share one ClassInfo, and
/// copies of a graph share them too: replace an object's `info` rather than editing a shared one.
struct ClassInfo {
    std::string name;
    LibraryId library = kSystemLibrary;
    std::vector<MemberInfo> members;

    /// Index of the member called `memberName`, if any.
    std::optional<std::size_t> Find(std::string_view memberName) const;
    bool operator==(const ClassInfo&) const = default;
};

struct StringObject {
    std::string value; ///< UTF-8 bytes as stored
};

/// `values[i]` belongs to `info->members[i]`. An inline object is a value type (struct, enum): the writer
/// puts it in place in each slot that holds it instead of writing a reference.
struct ClassObject {
    std::shared_ptr<ClassInfo> info;
    std::vector<Value> values;
    bool inlineValue = false;
};

/// Items are stored row-major, last index fastest; their count is the product of `lengths`.
/// `lowerBounds` is empty or holds one bound per dimension.
struct ArrayObject {
    ArrayKind kind = ArrayKind::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;
    TypeSpec itemType;
    std::vector<Value> items;
};

using Object = std::variant<StringObject, ClassObject, ArrayObject>;

struct Graph {
    std::vector<std::string> libraries; ///< display names, e.g. "Asm, Version=1.0.0.0, Culture=neutral, ..."
    std::vector<Object> objects;
    Ref root;

    /// Index of the library with this name, added if new.
    LibraryId AddLibrary(std::string_view name);
    Ref Add(Object object);

    /// The object behind `ref` if it exists and has that kind, else nullptr.
    const ClassObject* ClassAt(Ref ref) const;
    const StringObject* StringAt(Ref ref) const;
    const ArrayObject* ArrayAt(Ref ref) const;
    ClassObject* ClassAt(Ref ref);
    ArrayObject* ArrayAt(Ref ref);
};

} // namespace tf::nrbf
