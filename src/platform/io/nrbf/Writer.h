#pragma once
/// Writes a Graph as one MS-NRBF stream laid out as the runtime's BinaryFormatter does: objects
/// breadth-first from the root, strings inline at first use, value types inline, later objects of a
/// class as ClassWithId, null runs in arrays, object ids assigned from one counter as the runtime does.
/// Fails (never throws) on a graph it cannot write: a dangling Ref, a value that does not fit its
/// declared type, members and values out of step, or an inline object that contains itself.

#include "io/nrbf/Graph.h"
#include "io/nrbf/Result.h"

#include <cstdint>
#include <vector>

namespace tf::nrbf {

Result<std::vector<std::uint8_t>> Write(const Graph& graph);

} // namespace tf::nrbf
