#pragma once
/// EditorLevel: what the editor edits. The level file's content plus the theme it is shown and
/// ridden in (the level format keeps no theme: the catalogue gives a level its theme).

#include "data/records/Enums.h"
#include "race/content/TerrainLevelData.h"

namespace Pellam {

struct EditorLevel {
    TerrainLevelData data;
    THEME_NAME theme = THEME_NAME::AUTUMN;

    friend bool operator==(const EditorLevel&, const EditorLevel&) = default;
};

} // namespace Pellam
