/*
 * Looks up members by name in a decoded graph and hands out values after checking what the slot
 * really holds. ClassView::Of settles once that values and members pair up; typed accessors then
 * go from name to index and test the held alternative or follow a Ref through the graph.
 * ListView::Of builds on ClassView to reach the item array. Both views hold pointers into
 * graph.objects, so adding objects to the graph can leave them dangling, while a Ref stays good.
 */
#include "io/nrbf/ClassView.h"

#include <string>

namespace tf::nrbf {

Result<ClassView> ClassView::Of(const Graph& graph, Ref ref) {
    const ClassObject* object = graph.ClassAt(ref);
    if (!object || !object->info)
        return Error{0, "object " + std::to_string(ref.index) + " is not a class object"};
    // The accessors use an index found in members directly on values, with no bounds check of
    // their own, so equal sizes must be settled here.
    if (object->values.size() != object->info->members.size())
        return Error{0, "class " + object->info->name + " has fewer values than members"};
    return ClassView(graph, ref, *object);
}

bool ClassView::Has(std::string_view name) const {
    return Info().Find(name).has_value();
}

bool ClassView::IsNull(std::string_view name) const {
    const auto index = Info().Find(name);
    // A missing member gives false as well, so false does not prove that a value is there. The
    // nrbf:: prefix is needed because this method hides the free function.
    return index && nrbf::IsNull(object->values[*index]);
}

// The 0 stands where the reader puts a stream offset, which a graph object does not carry.
Error ClassView::Fail(std::string_view name, std::string_view reason) const {
    return Error{0, "member " + Info().name + "." + std::string(name) + ": " + std::string(reason)};
}

Result<std::size_t> ClassView::Index(std::string_view name) const {
    if (const auto index = Info().Find(name)) return *index;
    return Fail(name, "missing");
}

// The held alternative decides, and `type` serves just for the message. Nothing is widened:
// Int64() on a member that holds an Int32 5 fails.
template <class T> Result<T> ClassView::PrimitiveMember(std::string_view name, PrimitiveType type) const {
    const auto index = Index(name);
    if (!index) return index.Err();
    if (const T* value = std::get_if<T>(&object->values[*index])) return *value;
    if (nrbf::IsNull(object->values[*index])) return Fail(name, "is null");
    return Fail(name, "is not of primitive type " + std::to_string(static_cast<int>(type)));
}

Result<bool> ClassView::Bool(std::string_view name) const {
    return PrimitiveMember<bool>(name, PrimitiveType::Boolean);
}
Result<std::int32_t> ClassView::Int32(std::string_view name) const {
    return PrimitiveMember<std::int32_t>(name, PrimitiveType::Int32);
}
Result<std::int64_t> ClassView::Int64(std::string_view name) const {
    return PrimitiveMember<std::int64_t>(name, PrimitiveType::Int64);
}
Result<float> ClassView::Single(std::string_view name) const {
    return PrimitiveMember<float>(name, PrimitiveType::Single);
}
Result<double> ClassView::Double(std::string_view name) const {
    return PrimitiveMember<double>(name, PrimitiveType::Double);
}
Result<nrbf::DateTime> ClassView::DateTime(std::string_view name) const {
    return PrimitiveMember<nrbf::DateTime>(name, PrimitiveType::DateTime);
}

Result<std::string_view> ClassView::String(std::string_view name) const {
    const auto index = Index(name);
    if (!index) return index.Err();
    const Value& value = object->values[*index];
    if (nrbf::IsNull(value)) return Fail(name, "is null");
    const Ref* ref = std::get_if<Ref>(&value);
    const StringObject* text = ref ? graph->StringAt(*ref) : nullptr;
    if (!text) return Fail(name, "is not a string");
    // The view points into the StringObject inside the graph, so it is good only while that object
    // stays in place.
    return std::string_view(text->value);
}

Result<std::int32_t> ClassView::Enum(std::string_view name) const {
    auto box = Class(name);
    if (!box) return box.Err();
    auto value = box->Int32("value__");
    // The inner error would name the enum's own class and value__, so it is replaced by one that
    // names this member.
    if (!value) return Fail(name, "is not an enum value with an Int32 value__");
    return *value;
}

Result<ClassView> ClassView::Class(std::string_view name) const {
    const auto index = Index(name);
    if (!index) return index.Err();
    const Value& value = object->values[*index];
    if (nrbf::IsNull(value)) return Fail(name, "is null");
    const Ref* ref = std::get_if<Ref>(&value);
    // Testing ClassAt here, though Of does so again, lets the error name the member instead of an
    // object index.
    if (!ref || !graph->ClassAt(*ref)) return Fail(name, "is not a class object");
    return Of(*graph, *ref);
}

Result<ListView> ClassView::List(std::string_view name) const {
    const auto index = Index(name);
    if (!index) return index.Err();
    const Value& value = object->values[*index];
    if (nrbf::IsNull(value)) return Fail(name, "is null");
    const Ref* ref = std::get_if<Ref>(&value);
    if (!ref) return Fail(name, "is not a list");
    auto list = ListView::Of(*graph, *ref);
    // Wraps the list's own message, for instance "member Zoo.animals: list L: _size 5 does not fit
    // its capacity 4".
    if (!list) return Fail(name, list.Err().message);
    return list;
}

Result<Value> ClassView::Member(std::string_view name) const {
    const auto index = Index(name);
    if (!index) return index.Err();
    return object->values[*index];
}

// The class name is not tested: a class object whose three members have the right types passes.
Result<ListView> ListView::Of(const Graph& graph, Ref ref) {
    auto list = ClassView::Of(graph, ref);
    if (!list) return list.Err();
    auto size = list->Int32("_size");
    auto version = list->Int32("_version");
    if (!size) return size.Err();
    if (!version) return version.Err();
    auto items = list->Member("_items");
    if (!items) return items.Err();
    const Ref* itemsRef = std::get_if<Ref>(&*items);
    const ArrayObject* array = itemsRef ? graph.ArrayAt(*itemsRef) : nullptr;
    if (!array || array->lengths.size() != 1)
        return Error{0, "list " + std::string(list->ClassName()) + ": _items is not an array"};
    // Entries past _size are spare capacity: 4 items with _size 3 give Size() 3 and Capacity() 4,
    // and ClassAt(3) is refused though the slot exists. Refusing a negative size here is what lets
    // ClassAt cast it to an unsigned type.
    if (*size < 0 || static_cast<std::size_t>(*size) > array->items.size())
        return Error{0, "list " + std::string(list->ClassName()) + ": _size " + std::to_string(*size) +
                            " does not fit its capacity " + std::to_string(array->items.size())};
    return ListView(graph, *array, *size, *version);
}

std::int32_t ListView::Capacity() const {
    return static_cast<std::int32_t>(items->items.size());
}

Result<ClassView> ListView::ClassAt(std::size_t index) const {
    if (index >= static_cast<std::size_t>(size))
        return Error{0, "list entry " + std::to_string(index) + " is past its size " + std::to_string(size)};
    const Ref* ref = std::get_if<Ref>(&items->items[index]);
    if (!ref) return Error{0, "list entry " + std::to_string(index) + " is not an object"};
    return ClassView::Of(*graph, *ref);
}

} // namespace tf::nrbf
