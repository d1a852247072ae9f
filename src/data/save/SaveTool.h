#pragma once
/// The save-file tools of the command line (`trailflip save dump|write`); each returns the exit code.
/// SaveDumpCommand prints the record of `file` as JSON (0); an unreadable or foreign file, or one that
/// is no regular file or larger than a save can be, is reported in one line on `err` (1). SaveWriteCommand
/// takes `json` as JSON text when it starts with '{', else as the path of a JSON file, and writes the save
/// file `file`; bad JSON is reported with its key and reason (1).

#include <iostream>
#include <string>

namespace Pellam {

int SaveDumpCommand(const std::string& file, std::ostream& out = std::cout, std::ostream& err = std::cerr);
int SaveWriteCommand(const std::string& json, const std::string& file, std::ostream& err = std::cerr);

} // namespace Pellam
