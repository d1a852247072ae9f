#pragma once
/// The save file's bytes for a player record: one MS-NRBF stream whose root is `Pellam.PlayerModel`,
/// laid out as the runtime's BinaryFormatter writes it. Lists keep the capacity and `_version` they
/// were read with; lists built in code follow List<T>'s growth rule. Decoding never throws: a damaged
/// stream, a root of another class, a missing or retyped member or a null entry is an Error.
/// Null strings read as empty strings; null lists as SavedList::isNull.

#include "data/records/PlayerModel.h"
#include "io/nrbf/Graph.h"
#include "io/nrbf/Result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Pellam {

tf::nrbf::Graph PlayerToGraph(const PlayerModel& player);
tf::nrbf::Result<PlayerModel> PlayerFromGraph(const tf::nrbf::Graph& graph);

tf::nrbf::Result<std::vector<std::uint8_t>> EncodeSave(const PlayerModel& player);
tf::nrbf::Result<PlayerModel> DecodeSave(std::span<const std::uint8_t> bytes);

} // namespace Pellam
