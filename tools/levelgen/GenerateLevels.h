#pragma once
/// `trailflip levels generate [DIR]`: writes every built-in level recipe as a level file,
/// DIR/Mode<m>/Level<n>.json (DIR defaults to the content directory's "levels").

#include <string>

namespace Pellam {

/// The file of a level under the levels folder: "Mode1/Level3.json".
std::string LevelFileName(int mode, int level);

/// Writes the files and prints one line per level; 0 on success, 1 when a file cannot be written.
int GenerateLevelsCommand(const std::string& outDir);

} // namespace Pellam
