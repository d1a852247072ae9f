#pragma once
/// Error values of the serializer: a failed read names the byte offset and the reason; nothing throws.

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace tf::nrbf {

struct Error {
    std::size_t offset = 0; ///< byte offset in the stream where reading failed (0 for write errors)
    std::string message;

    /// "offset N: message", for log lines.
    std::string ToString() const { return "offset " + std::to_string(offset) + ": " + message; }
};

/// Either a value or an Error. Check Ok() before Value().
template <class T> class Result {
public:
    Result(T value) : state(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    T& Value() & { return std::get<0>(state); }
    const T& Value() const& { return std::get<0>(state); }
    T&& Value() && { return std::get<0>(std::move(state)); }
    const Error& Err() const { return std::get<1>(state); }

    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }

private:
    std::variant<T, Error> state;
};

} // namespace tf::nrbf
