#pragma once
/// RepairSelections: run by the load after the merge, so a record the catalogue cannot match still
/// reaches a race. Each repair is logged ("[LoadData] ..."); what matches is left as it is. Items are
/// not touched: a race needs none.
/// - No bike unlocked (an empty or foreign saved list): the bikes the catalogue gives a new player are
///   unlocked again; likewise for the levels (and their modes).
/// - A current bike that is no unlocked bike (or 0 and below): the first unlocked bike.
/// - A current mode the catalogue lacks: the first mode.
/// - A current level that is no unlocked level of the current mode (or 0 and below): the first
///   unlocked level of that mode, or else of the first mode that has one (which becomes current).

namespace Pellam {

class DataManagerBase;

void RepairSelections(DataManagerBase& data);

} // namespace Pellam
