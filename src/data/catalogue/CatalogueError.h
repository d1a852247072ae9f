#pragma once
/// What is wrong with a catalogue file: the file, the key (a path such as "listCars[2].Price")
/// and the reason. Loaders return the first fault they find.

#include <optional>
#include <string>

namespace Pellam {

struct CatalogueError {
    std::string file;
    std::string key; ///< empty when the fault is the file as a whole
    std::string reason;

    /// "file: key: reason", or "file: reason" without a key.
    std::string Message() const {
        return key.empty() ? file + ": " + reason : file + ": " + key + ": " + reason;
    }

    friend bool operator==(const CatalogueError&, const CatalogueError&) = default;
};

/// A loaded value, or the fault that stopped the load.
template <typename T> struct CatalogueResult {
    std::optional<T> value;
    std::optional<CatalogueError> error;
};

} // namespace Pellam
