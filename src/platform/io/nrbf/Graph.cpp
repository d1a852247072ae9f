/*
 * Stores objects and library names in growing vectors and hands out their indexes as handles,
 * which stay valid as the graph grows, whereas pointers got from the lookups may not.
 */
#include "io/nrbf/Graph.h"

#include <type_traits>

namespace tf::nrbf {

PrimitiveType PrimitiveTypeOf(const Value& value) {
    // Indexed by the variant's alternative number, so the order must follow Value. The assertion
    // below catches a changed count but not two swapped alternatives. First and last entry both
    // give Null.
    static constexpr PrimitiveType kByIndex[] = {
        PrimitiveType::Null,  PrimitiveType::Boolean, PrimitiveType::Byte,     PrimitiveType::SByte,
        PrimitiveType::Int16, PrimitiveType::UInt16,  PrimitiveType::Int32,    PrimitiveType::UInt32,
        PrimitiveType::Int64, PrimitiveType::UInt64,  PrimitiveType::Single,   PrimitiveType::Double,
        PrimitiveType::Char,  PrimitiveType::Decimal, PrimitiveType::DateTime, PrimitiveType::TimeSpan,
        PrimitiveType::Null,
    };
    static_assert(std::size(kByIndex) == std::variant_size_v<Value>);
    return kByIndex[value.index()];
}

// Exact, case-sensitive match; with duplicate names the first one wins.
std::optional<std::size_t> ClassInfo::Find(std::string_view memberName) const {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == memberName) return i;
    }
    return std::nullopt;
}

// The id is the position in `libraries`, so entries must not be reordered or erased once ids are
// in use.
LibraryId Graph::AddLibrary(std::string_view name) {
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        if (libraries[i] == name) return static_cast<LibraryId>(i);
    }
    libraries.emplace_back(name);
    return static_cast<LibraryId>(libraries.size() - 1);
}

Ref Graph::Add(Object object) {
    objects.push_back(std::move(object));
    return Ref{static_cast<std::uint32_t>(objects.size() - 1)};
}

namespace {

template <class T, class G> auto* At(G& graph, Ref ref) {
    using Result = std::conditional_t<std::is_const_v<G>, const T, T>;
    // The cast gives both returns the same type, which the deduced `auto*` requires.
    if (ref.index >= graph.objects.size()) return static_cast<Result*>(nullptr);
    return static_cast<Result*>(std::get_if<T>(&graph.objects[ref.index]));
}

} // namespace

const ClassObject* Graph::ClassAt(Ref ref) const {
    return At<ClassObject>(*this, ref);
}
const StringObject* Graph::StringAt(Ref ref) const {
    return At<StringObject>(*this, ref);
}
const ArrayObject* Graph::ArrayAt(Ref ref) const {
    return At<ArrayObject>(*this, ref);
}
ClassObject* Graph::ClassAt(Ref ref) {
    return At<ClassObject>(*this, ref);
}
ArrayObject* Graph::ArrayAt(Ref ref) {
    return At<ArrayObject>(*this, ref);
}

} // namespace tf::nrbf
