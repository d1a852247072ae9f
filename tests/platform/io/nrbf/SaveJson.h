#pragma once
/// The JSON form of the save vectors (members in declared order; lists as their first `_size` entries;
/// enums as integers; DateTime as {"ticks", "kind"}), turned into a graph and matched against one.

#include "io/nrbf/Graph.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tf::nrbf::test {

/// Capacity and `_version` for a list that was not built by adding.
struct ListShape {
    std::int32_t capacity = 0;
    std::int32_t version = 0;
};

/// Builds the graph the JSON form stands for, as the game builds it: lists grown by adding entries one
/// by one, each entry its own object, one new string per string member. Member types the JSON cannot
/// tell (float, enum, nested class, list element class) come from the save records' type table.
/// Lists of the root named in `shapes` get that capacity and `_version` instead.
Graph GraphFromSaveJson(const nlohmann::ordered_json& record, std::string_view rootClass,
                        const std::map<std::string, ListShape>& shapes = {});

/// Whether the class object `object` holds exactly the values of `expected`, members in the same order;
/// floats compare as float32. Works for any graph: it follows the JSON, not a schema.
::testing::AssertionResult MatchesJson(const Graph& graph, Ref object,
                                       const nlohmann::ordered_json& expected);

} // namespace tf::nrbf::test
