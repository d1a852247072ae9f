#pragma once
/// SavedList<T>: a persisted list of progress records plus the shape it had in the file, so a
/// record read and written back is byte-identical.
///
/// `capacity` is the length of the stored `_items` array and `version` the stored `_version`; -1
/// means "built by adding": the writer then uses the grown capacity (0, 4, 8, 16, ...) and a
/// version equal to the number of items. A writer given a capacity below the item count ignores it.
/// `isNull` marks a member that was null in the file: it reads as an empty list and is written
/// back as null. Game code that rebuilds a list assigns a fresh SavedList, which clears all three.

#include <cstddef>
#include <vector>

namespace Pellam {

template <typename T> struct SavedList {
    std::vector<T> items;
    int capacity = -1;
    int version = -1;
    bool isNull = false;

    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    T& operator[](std::size_t index) { return items[index]; }
    const T& operator[](std::size_t index) const { return items[index]; }

    /// Compares items and shape: two lists differ when they would be written differently.
    friend bool operator==(const SavedList&, const SavedList&) = default;
};

} // namespace Pellam
