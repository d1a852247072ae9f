/*
 * Carries each drivable type through a glm::dvec4 and back, so one piece of interpolation code can
 * serve them all. ToTweenSpace widens a value, and FromTweenSpace must be called with the same T
 * to narrow the result again. KindOf gives the matching runtime tag, which also tells which
 * alternative of AnySetter or AnyGetter holds the callback for that type.
 */
#pragma once
// TweenValue: the value types a tween can drive and their common four-double form, in which every
// tween interpolates. Integers round to the nearest step and saturate at the int range.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <variant>

namespace tf {

// A new kind needs its alternative at the same position in both variants below.
enum class ValueKind : std::uint8_t { None, Float, Int, Vec2, Vec3, Vec4 };

/// float, int (counters), glm::vec2, glm::vec3 and glm::vec4 (colours).
template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, glm::vec2> ||
    std::same_as<T, glm::vec3> || std::same_as<T, glm::vec4>;

// The final else takes whatever the earlier tests did not, which the concept limits to glm::vec4.
// A type added to TweenValue without its own branch would be reported as Vec4.
template <TweenValue T> constexpr ValueKind KindOf() {
    if constexpr (std::same_as<T, float>)
        return ValueKind::Float;
    else if constexpr (std::same_as<T, int>)
        return ValueKind::Int;
    else if constexpr (std::same_as<T, glm::vec2>)
        return ValueKind::Vec2;
    else if constexpr (std::same_as<T, glm::vec3>)
        return ValueKind::Vec3;
    else
        return ValueKind::Vec4;
}

// Components the type lacks are zero. A double holds every 32-bit int exactly, while a float
// starts to skip whole numbers above 16777216.
template <TweenValue T> glm::dvec4 ToTweenSpace(const T& value) {
    if constexpr (std::same_as<T, float> || std::same_as<T, int>)
        return {static_cast<double>(value), 0, 0, 0};
    else if constexpr (std::same_as<T, glm::vec2>)
        return {value.x, value.y, 0, 0};
    else if constexpr (std::same_as<T, glm::vec3>)
        return {value.x, value.y, value.z, 0};
    else
        return glm::dvec4(value);
}

template <TweenValue T> T FromTweenSpace(const glm::dvec4& value) {
    if constexpr (std::same_as<T, float>)
        return static_cast<float>(value.x);
    else if constexpr (std::same_as<T, int>) {
        constexpr double lo = std::numeric_limits<int>::min();
        constexpr double hi = std::numeric_limits<int>::max();
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        const double rounded = std::round(value.x);
        if (!(rounded >= lo)) return std::numeric_limits<int>::min(); // also NaN
        if (rounded > hi) return std::numeric_limits<int>::max();
        // Converting an out-of-range double to int is undefined, so both limits must be checked
        // before this cast.
        return static_cast<int>(rounded);
    } else if constexpr (std::same_as<T, glm::vec2>)
        return glm::vec2(value.x, value.y);
    else if constexpr (std::same_as<T, glm::vec3>)
        return glm::vec3(value.x, value.y, value.z);
    else
        return glm::vec4(value);
}

} // namespace tf

namespace tf::detail {

// Alternatives in ValueKind order, so index() == the kind.
using AnySetter = std::variant<std::monostate, std::function<void(float)>, std::function<void(int)>,
                               std::function<void(glm::vec2)>, std::function<void(glm::vec3)>,
                               std::function<void(glm::vec4)>>;
using AnyGetter =
    std::variant<std::monostate, std::function<float()>, std::function<int()>, std::function<glm::vec2()>,
                 std::function<glm::vec3()>, std::function<glm::vec4()>>;

} // namespace tf::detail
