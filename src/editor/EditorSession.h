#pragma once
/// EditorSession: everything one editing session knows: the level and its history, the file,
/// the view, the selection and the tool in hand, the ground as built, the problems of the level
/// and the last check's verdict. The editor component changes it; the map draws it.

#include "editor/CheckReport.h"
#include "editor/EditCommand.h"
#include "editor/EditorView.h"
#include "editor/LevelValidation.h"
#include "editor/MapItems.h"
#include "editor/Snapping.h"
#include "editor/TerrainPreview.h"

#include <optional>
#include <string>
#include <vector>

namespace Pellam {

/// What a tap on the map does.
enum class Tool { Select, PlaceObject, PlaceBridge, PlaceShape, PlaceFoliage };

struct EditorSession {
    EditorLevel level;
    EditHistory history;
    std::string file; ///< empty until saved once
    EditorView view;
    SnapSettings snap;
    MapItem selected;
    MapItem hovered;
    Tool tool = Tool::Select;
    std::string toolObject = "Looping"; ///< PlaceObject: the template name
    BooleanOp toolShape = BooleanOp::Add;
    std::size_t toolFoliage = 0;     ///< PlaceFoliage: Trees, Bushes, Grass
    std::optional<glm::vec2> cursor; ///< world position under the mouse, snapped as a placement would be
    TerrainPreview ground;
    std::vector<LevelProblem> problems;
    std::optional<CheckReport> check;
    bool helpShown = false;
};

} // namespace Pellam
