/*
 * Runs an editing session: keys and touches become edits of the session's level, the scene and
 * panels show the result, and rides and checks run in a child process. Key and tap edits pass
 * through Do, which applies a command and keeps it in the history. A drag instead changes the
 * level directly and records one command when it ends. Both call Changed, and Refresh rebuilds the
 * ground, the problems and their panel only when the revision has moved. Each frame polls the
 * child first, then reads input, then refreshes.
 */
#include "editor/LevelEditor.h"

#include "data/catalogue/CatalogueLoader.h"
#include "data/catalogue/EnumNames.h"
#include "editor/FoliageScatter.h"
#include "editor/LevelFile.h"
#include "editor/MapOverlay.h"
#include "editor/ShapeEdits.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "input/Input.h"
#include "l10n/Localization.h"
#include "race/content/TerrainLevelJson.h"
#include "race/templates/RaceLook.h"
#include "race/templates/RaceThemes.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/Renderer.h"
#include "ui/InputField.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace Pellam {
namespace {

constexpr float kCameraDistance = 60.0f;
constexpr float kPanPixels = 12.0f; ///< per frame an arrow key is held
constexpr float kWheelZoom = 1.15f;
constexpr float kShapeSize = 6.0f;
constexpr float kBridgeSpan = 8.0f;
constexpr float kTurnStep = 15.0f;
constexpr std::size_t kShownProblems = 8;

// Translates first and fills in the arguments afterwards, so a translation must keep placeholders
// such as {0}. The translated text is known only at run time, which is why it goes through
// fmt::runtime.
std::string Format(std::string_view english, auto... args) {
    return fmt::format(fmt::runtime(tf::Tr(english)), args...);
}

bool Ctrl(const tf::Input& in) {
    return in.GetKey(SDL_SCANCODE_LCTRL) || in.GetKey(SDL_SCANCODE_RCTRL);
}
bool Shift(const tf::Input& in) {
    return in.GetKey(SDL_SCANCODE_LSHIFT) || in.GetKey(SDL_SCANCODE_RSHIFT);
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names are only marked for translation here; the caller passes the result through Tr. Any set
// above 2 counts as the last one.
const char* FoliageName(std::size_t set) {
    static const char* names[] = {tf::TrNoop("Trees"), tf::TrNoop("Bushes"), tf::TrNoop("Grass")};
    return names[std::min<std::size_t>(set, 2)];
}

/// The theme the catalogue gives the level of `file`, when it is one of the game's own levels.
std::optional<THEME_NAME> CatalogueTheme(const std::string& contentDir, const std::string& file) {
    namespace fs = std::filesystem;
    if (contentDir.empty()) return std::nullopt;
    std::error_code error;
    // Both paths are resolved first, so a relative path and an absolute one to the same level
    // compare alike. The weak form also accepts paths whose last parts do not exist.
    const fs::path levels = fs::weakly_canonical(fs::path(contentDir) / "levels", error);
    const fs::path opened = fs::weakly_canonical(file, error);
    if (error) return std::nullopt;
    // Relative to the folder above "levels", so a level there reads like "levels/a.json". It is
    // compared in the generic form, with forward slashes on every platform.
    const fs::path relative = opened.lexically_relative(levels.parent_path());
    const Catalogue catalogue = LoadCatalogue(tf::Resources(contentDir));
    if (!catalogue.levelData) return std::nullopt;
    for (const LevelModel* level : catalogue.levelData->AllLevels())
        if (LevelContentFile(level->TerrainData) == relative.generic_string()) return level->Theme;
    return std::nullopt;
}

} // namespace

// --- opening and the frame ---------------------------------------------------------------------

bool LevelEditor::Open() {
    session.file = setup.file;
    std::error_code error;
    // A named file that does not exist yet starts a new level but keeps its name, so the first
    // Save writes there without asking.
    if (setup.file.empty() || !std::filesystem::exists(setup.file, error)) {
        session.level.data = NewLevel();
        Say(setup.file.empty() ? tf::Tr("A new level.") : Format("A new level: {0}", setup.file));
    } else {
        LevelFileRead read = ReadLevelFile(setup.file);
        if (!read.data) {
            tf::Log::Error("[Editor] " + read.error);
            Say(read.error);
            return false;
        }
        session.level.data = std::move(*read.data);
        if (const auto theme = CatalogueTheme(setup.contentDir, setup.file)) session.level.theme = *theme;
        Say(Format("Opened {0}.", setup.file));
    }
    // The level as opened counts as saved, so a fresh session shows no change mark and quits
    // without a question.
    session.history.MarkSaved();
    Changed();
    // Runs before Fit, because Refresh hands the mesh to the terrain only when its own ground
    // update returns true, while Fit drops that result.
    Refresh();
    Fit();
    return true;
}

// Either system may be missing: later code tests both pointers before using them.
void LevelEditor::Start() {
    input = engine().FindSystem<tf::Input>();
    ui = engine().FindSystem<tf::UiSystem>();
    if (overlay) overlay->session = &session;
}

// The overlay points into this component's session, so the pointer is taken back before the
// session goes away.
void LevelEditor::OnDestroy() {
    if (overlay) overlay->session = nullptr;
}

void LevelEditor::Update() {
    // At least one pixel each way, so a window without size still gives the view and the camera a
    // height above zero.
    session.view.screen = {static_cast<float>(std::max(engine().app().screenWidth, 1)),
                           static_cast<float>(std::max(engine().app().screenHeight, 1))};
    // Polled before the keys are read, so a run that has just ended no longer blocks a new one
    // asked for in the same frame.
    PollRun();
    if (input) {
        ReadKeys();
        ReadPointer();
    }
    Refresh();
}

// Must follow every change to the level or to the check's verdict. It only counts, so several
// edits in one frame cost a single rebuild in Refresh.
void LevelEditor::Changed() {
    ++revision;
}

// The costly part runs only for a new revision. The camera, status line and help are set on every
// call, because the view, cursor and message change without one.
void LevelEditor::Refresh() {
    if (shownRevision != revision) {
        shownRevision = revision;
        if (session.ground.Update(session.level.data) && terrain)
            terrain->mesh = ToRenderMesh(session.ground.Mesh());
        session.problems = ValidateLevel(session.level.data);
        const ThemeData themes = RaceThemes();
        const ThemeModel* theme = themes.Find(session.level.theme);
        if (theme && setup.art) {
            if (terrain) terrain->material = ThemeMaterial(*setup.art, theme->Mat);
            if (sky && !theme->Sky.empty()) {
                sky->mesh = SkyMesh(*setup.art, theme->Sky);
                sky->material = SkyMaterial();
            }
        }
        if (panels.problems) {
            std::string text;
            if (session.check) {
                text += session.check->finished ? tf::Tr("Check: the autopilot finished the level.")
                                                : tf::Tr("Check: the autopilot did not finish the level.");
                text += "\n";
                for (const CheckPlace& place : session.check->places)
                    text += "- " + place.text + "\n";
                text += "\n";
            }
            if (!session.problems.empty()) text += tf::Tr("This level cannot be raced yet:") + "\n";
            // Only the first eight problems are listed; the rest appear as those are mended.
            for (std::size_t i = 0; i < session.problems.size() && i < kShownProblems; ++i)
                text += "- " + session.problems[i].message + "\n";
            panels.problems->text = text;
            panels.problemsPanel->SetActive(!text.empty());
            // As tall as its lines, wrapped at about 48 characters.
            float lines = 0;
            // Walks the text line by line. A line of 100 characters counts as ceil(100 / 48) = 3,
            // and an empty one still counts as 1. Length is measured in bytes, so accented letters
            // count for more.
            for (std::size_t from = 0; from < text.size();) {
                const std::size_t end = std::min(text.find('\n', from), text.size());
                lines += std::max(1.0f, std::ceil(static_cast<float>(end - from) / 48.0f));
                from = end + 1;
            }
            // Ten lines give 16 + 180 = 196 units; from 31 lines on the height stays at 560.
            if (auto* rect = panels.problemsPanel->GetComponent<tf::RectTransform>())
                rect->SetSizeDelta({360.0f, std::min(16.0f + 18.0f * lines, 560.0f)});
        }
    }
    if (camera) {
        const EditorView& view = session.view;
        camera->transform().SetPosition({view.centre.x, view.centre.y, -kCameraDistance});
        // The orthographic size is half the visible height in metres: 720 pixels at 16 pixels per
        // metre give 360 / 16 = 22.5.
        camera->orthographicSize = view.screen.y * 0.5f / view.pixelsPerMetre;
        if (sky) {
            // The 2 m by 128 m band, stretched over the whole view behind the ground.
            const float height = camera->orthographicSize * 2.0f;
            // Both factors overshoot the view. At 45 m high and 16:9 the band becomes 160 m wide
            // over a view of 80 m, and 57.6 m high over 45 m.
            sky->transform().localScale = {height * camera->Aspect(), height / 100.0f, 1.0f};
        }
    }
    if (panels.status) panels.status->text = StatusLine();
    if (panels.help) panels.help->SetActive(session.helpShown);
}

// Put together afresh on each call from the session, the running child and the last message, so
// nothing has to be kept in step with it.
std::string LevelEditor::StatusLine() const {
    const std::string file = session.file.empty() ? tf::Tr("(not saved yet)") : session.file;
    std::string line = fmt::format("{}{}   {}   ", file, session.history.Modified() ? " *" : "",
                                   NameOf(session.level.theme));
    line += session.snap.enabled ? Format("snap {0} m", session.snap.grid) : tf::Tr("snap off");
    if (session.cursor) line += fmt::format("   x {:.2f}  y {:.2f}", session.cursor->x, session.cursor->y);
    if (running == Run::Ride) line += "   " + tf::Tr("Riding...");
    if (running == Run::Check) line += "   " + tf::Tr("Checking...");
    if (!message.empty()) line += "   |   " + message;
    return line;
}

// The message stays in the status line until the next one replaces it. Of several calls in a row
// only the last is seen, though all are logged.
void LevelEditor::Say(std::string text) {
    tf::Log::Info("[Editor] " + text);
    message = std::move(text);
}

// --- edits -------------------------------------------------------------------------------------

void LevelEditor::Do(CommandPtr command) {
    // Read before the command is moved into the history. A caller that wants a fuller message
    // calls Say after Do.
    Say(command->Name());
    session.history.Do(session.level, std::move(command));
    session.check.reset(); // the verdict was for the level before
    Changed();
}

// A drag under way has changed the level without telling the history, so it is put back first; the
// undo then meets the level its command was made for.
void LevelEditor::Undo() {
    CancelDrag();
    const std::string name = session.history.Undo(session.level);
    Say(name.empty() ? tf::Tr("Nothing to undo.") : Format("Undone: {0}", name));
    // The selection is a set of indexes, which may point at something else or past the end once
    // the step is undone.
    session.selected = {};
    Changed();
}

void LevelEditor::Redo() {
    CancelDrag();
    const std::string name = session.history.Redo(session.level);
    Say(name.empty() ? tf::Tr("Nothing to redo.") : Format("Redone: {0}", name));
    session.selected = {};
    Changed();
}

// Each case edits a copy, or names the element to erase, and lets a command make the change, so
// undo can bring the old state back. The level itself is not touched here directly.
void LevelEditor::DeleteSelection() {
    const MapItem item = session.selected;
    const EditorLevel& level = session.level;
    switch (item.kind) {
    case ItemKind::Point: {
        SplineShape shape = level.data.Shapes.at(item.index);
        ErasePoint(shape, item.sub);
        Do(ReplaceShape(level, item.index, std::move(shape), tf::Tr("Delete point")));
        break;
    }
    case ItemKind::Handle: {
        SplineShape shape = level.data.Shapes.at(item.index);
        // Deleting one handle takes the handles off the point altogether; the point itself stays.
        SetHandleType(shape, item.sub, HandleType::None);
        Do(ReplaceShape(level, item.index, std::move(shape), tf::Tr("Remove handles")));
        break;
    }
    case ItemKind::Shape:
        Do(EraseShape(level, item.index, tf::Tr("Delete shape")));
        break;
    case ItemKind::Object:
        Do(EraseObject(level, item.index, tf::Tr("Delete object")));
        break;
    case ItemKind::Bridge:
        Do(EraseBridge(level, item.index, tf::Tr("Delete bridge")));
        break;
    case ItemKind::Foliage: {
        // The foliage command takes all the lists at once, so the whole group is copied even to
        // remove a single plant.
        std::vector<FolliagePos> foliage = level.data.foliagePos;
        auto& set = foliage.at(item.index).Position;
        set.erase(set.begin() + static_cast<std::ptrdiff_t>(item.sub));
        Do(SetFoliage(level, std::move(foliage), tf::Tr("Delete foliage")));
        break;
    }
    case ItemKind::None:
        Say(tf::Tr("Select something to delete first."));
        return;
    }
    // Cleared after any deletion, because the indexes behind the deleted element have moved down
    // by one.
    session.selected = {};
}

void LevelEditor::AddPoint() {
    const MapItem item = session.selected;
    if (item.kind != ItemKind::Point && item.kind != ItemKind::Handle) {
        Say(tf::Tr("Select a point first: the new one goes after it."));
        return;
    }
    SplineShape shape = session.level.data.Shapes.at(item.index);
    const std::size_t added = InsertPointAfter(shape, item.sub);
    // The inserted point is snapped before the command is made, so adding and aligning it are one
    // undo step.
    if (session.snap.enabled) MovePoint(shape, added, Snap(PointWorld(shape, added), session.snap));
    Do(ReplaceShape(session.level, item.index, std::move(shape), tf::Tr("Add point")));
    // The new point becomes the selection, so pressing the key again carries on from it.
    session.selected = {ItemKind::Point, item.index, added};
}

void LevelEditor::CycleHandleType() {
    const MapItem item = session.selected;
    if (item.kind != ItemKind::Point && item.kind != ItemKind::Handle) {
        Say(tf::Tr("Select a point first."));
        return;
    }
    SplineShape shape = session.level.data.Shapes.at(item.index);
    const HandleType now = shape.Points.at(item.sub).HandleType;
    // The cycle runs mirrored, broken, none and back to mirrored; any type other than the first
    // two leads to mirrored.
    const HandleType next = now == HandleType::Mirrored ? HandleType::Broken
                            : now == HandleType::Broken ? HandleType::None
                                                        : HandleType::Mirrored;
    SetHandleType(shape, item.sub, next);
    Do(ReplaceShape(session.level, item.index, std::move(shape), tf::Tr("Switch handles")));
    Say(next == HandleType::Mirrored ? tf::Tr("Handles: mirrored.")
        : next == HandleType::Broken ? tf::Tr("Handles: broken.")
                                     : tf::Tr("Handles: none."));
    // Selects the point even if a handle was selected before, since that handle is gone when the
    // new type is none.
    session.selected = {ItemKind::Point, item.index, item.sub};
}

void LevelEditor::ToggleShapeOp() {
    const MapItem item = session.selected;
    if (item.kind != ItemKind::Shape && item.kind != ItemKind::Point && item.kind != ItemKind::Handle) {
        Say(tf::Tr("Select a shape first."));
        return;
    }
    SplineShape shape = session.level.data.Shapes.at(item.index);
    shape.CombinationType = shape.CombinationType == BooleanOp::Add ? BooleanOp::Subtract : BooleanOp::Add;
    // Read now, because the shape is moved into the command before the message is chosen.
    const bool cut = shape.CombinationType == BooleanOp::Subtract;
    Do(ReplaceShape(session.level, item.index, std::move(shape), tf::Tr("Switch Add and Subtract")));
    Say(cut ? tf::Tr("The shape cuts the ground away.") : tf::Tr("The shape adds ground."));
}

void LevelEditor::MoveShapeInOrder(int step) {
    const MapItem item = session.selected;
    if (item.kind != ItemKind::Shape && item.kind != ItemKind::Point && item.kind != ItemKind::Handle) {
        Say(tf::Tr("Select a shape first."));
        return;
    }
    const auto count = static_cast<long>(session.level.data.Shapes.size());
    // Signed on purpose: moving the first shape back gives -1, which the range test turns away,
    // where an unsigned index would wrap round to a huge number.
    const long to = static_cast<long>(item.index) + step;
    if (to < 0 || to >= count) return;
    Do(MoveShape(item.index, static_cast<std::size_t>(to), tf::Tr("Reorder shapes")));
    // The selection follows the shape to its new place and becomes the whole shape, even if a
    // point or handle was selected.
    session.selected = {ItemKind::Shape, static_cast<std::size_t>(to)};
    Say(Format("The shape is number {0} of {1} in the order.", to + 1, count));
}

void LevelEditor::TurnObject(float degrees) {
    const MapItem item = session.selected;
    if (item.kind != ItemKind::Object) {
        Say(tf::Tr("Select an object first."));
        return;
    }
    SplinePoint object = session.level.data.Objects.at(item.index);
    object.Rotation.z = SnapAngle(object.Rotation.z + degrees, session.snap);
    // Brings the angle back into the range above -180 up to 180: 185 becomes -175, and -180
    // becomes 180.
    if (object.Rotation.z > 180.0f) object.Rotation.z -= 360.0f;
    if (object.Rotation.z <= -180.0f) object.Rotation.z += 360.0f;
    Do(ReplaceObject(session.level, item.index, std::move(object), tf::Tr("Turn object")));
}

void LevelEditor::ScatterFoliage() {
    // Refresh runs only after the input, so the ground is brought up to date here; otherwise
    // plants could be set on the ground as it was before an edit in this frame.
    session.ground.Update(session.level.data);
    // The seed goes up with each use, so scattering again gives another arrangement. The namespace
    // is spelled out because this method's own name hides the free function.
    std::vector<FolliagePos> foliage =
        Pellam::ScatterFoliage(session.level.data, session.ground, scatterSeed++);
    std::size_t count = 0;
    for (const FolliagePos& set : foliage)
        count += set.Position.size();
    Do(SetFoliage(session.level, std::move(foliage), tf::Tr("Scatter foliage")));
    Say(Format("Scattered {0} plants.", count));
}

void LevelEditor::NextTheme() {
    const auto names = NamesOf(THEME_NAME{});
    std::size_t at = 0;
    while (at < names.size() && names[at].value != session.level.theme)
        ++at;
    // The remainder wraps from the last theme to the first: with five names, index 4 leads to 5 %
    // 5 = 0.
    const THEME_NAME next = names[(at + 1) % names.size()].value;
    Do(SetTheme(session.level, next, tf::Tr("Change theme")));
    Say(Format("Theme {0}.", NameOf(next)));
}

// Snapping belongs to the session, not the level, so it makes no undo step and does not mark the
// level as changed.
void LevelEditor::ToggleSnap() {
    session.snap.enabled = !session.snap.enabled;
    Say(session.snap.enabled ? tf::Tr("Snapping on.") : tf::Tr("Snapping off."));
}

void LevelEditor::ToggleHelp() {
    session.helpShown = !session.helpShown;
}

void LevelEditor::ChooseTool(Tool tool, std::string object) {
    CancelDrag();
    // Only choosing foliage while already planting moves to the next set: 0, 1, 2, then 0 again.
    // Coming from another tool keeps the set used last.
    if (tool == Tool::PlaceFoliage && session.tool == Tool::PlaceFoliage)
        session.toolFoliage = (session.toolFoliage + 1) % 3;
    session.tool = tool;
    // An empty name leaves the last object in place, so callers choosing other tools need not pass
    // one.
    if (!object.empty()) session.toolObject = std::move(object);
    switch (tool) {
    case Tool::Select:
        Say(tf::Tr("Select and drag."));
        break;
    case Tool::PlaceObject:
        Say(tf::Tr("Tap the map to place the object; Esc stops."));
        break;
    case Tool::PlaceBridge:
        Say(tf::Tr("Tap the map where the bridge starts."));
        break;
    case Tool::PlaceShape:
        Say(tf::Tr("Tap the map where the shape's top goes."));
        break;
    case Tool::PlaceFoliage:
        Say(Format("Tap the map to plant {0}; F again: the next set.",
                   tf::Tr(FoliageName(session.toolFoliage))));
        break;
    }
}

// Frames the box around all points of the shape rings. Objects, bridges and plants do not widen
// it.
void LevelEditor::Fit() {
    glm::vec2 lo{0.0f}, hi{0.0f};
    bool any = false;
    session.ground.Update(session.level.data);
    for (const tf::Polygon2D& ring : session.ground.ShapeRings())
        for (const glm::vec2 p : ring) {
            // The first point replaces the starting zeros, so the origin is not drawn into the box
            // when the level lies far from it.
            lo = any ? glm::min(lo, p) : p;
            hi = any ? glm::max(hi, p) : p;
            any = true;
        }
    if (!any) {
        // Without any ring there is no box to measure, so a fixed stretch around the origin is
        // shown.
        lo = {-10, -10};
        hi = {60, 20};
    }
    session.view.Fit(lo, hi);
}

// Adds one element at the snapped point, as one undo step, and selects it. The tool stays in hand,
// so the next tap places another.
void LevelEditor::Place(glm::vec2 world) {
    const glm::vec2 at = Snap(world, session.snap);
    const EditorLevel& level = session.level;
    switch (session.tool) {
    case Tool::PlaceObject: {
        SplinePoint object;
        object.Name = session.toolObject;
        object.ID = static_cast<std::int32_t>(level.data.Objects.size());
        const bool decoration = object.Name == "Sign" || object.Name == "Rock" || object.Name == "Fence";
        object.Position = {at.x, at.y, decoration ? 3.0f : 0.0f}; // decoration stands behind the track
        // The new element goes at the end, so the size before the insertion is its index
        // afterwards.
        const std::size_t index = level.data.Objects.size();
        // The label takes the name from the session because `object` is moved away within the same
        // call.
        Do(InsertObject(index, std::move(object), Format("Place {0}", session.toolObject)));
        session.selected = {ItemKind::Object, index};
        break;
    }
    case Tool::PlaceBridge: {
        BridgePoint bridge;
        bridge.Position = {at.x, at.y, 0.0f};
        bridge.Pos2 = {kBridgeSpan, 0.0f, 0.0f};
        // A little sag, as the generator builds them: a dead straight chain never rests.
        const float sag = 0.03f * kBridgeSpan / 0.75f;
        // A cubic Bezier curve whose inner control points lie below level ends drops by three
        // quarters of their depth. Here 0.03 * 8 / 0.75 = 0.32 m of handle gives 0.24 m in the
        // middle, 3% of the span.
        bridge.Handle2 = {kBridgeSpan / 3.0f, -sag, 0.0f};
        bridge.Handle1 = {-kBridgeSpan / 3.0f, -sag, 0.0f};
        const std::size_t index = level.data.Bridges.size();
        Do(InsertBridge(index, bridge, tf::Tr("Place bridge")));
        session.selected = {ItemKind::Bridge, index, 0, 0, BridgePart::Whole};
        break;
    }
    case Tool::PlaceShape: {
        const std::size_t index = level.data.Shapes.size();
        Do(InsertShape(index, BlockShape(at, kShapeSize, session.toolShape),
                       session.toolShape == BooleanOp::Add ? tf::Tr("Add shape") : tf::Tr("Subtract shape")));
        session.selected = {ItemKind::Shape, index};
        break;
    }
    case Tool::PlaceFoliage: {
        std::vector<FolliagePos> foliage = level.data.foliagePos;
        // A level may come with fewer than three lists; each of the three sets needs its own
        // before it is indexed below.
        if (foliage.size() < 3) foliage.resize(3);
        float y = at.y;
        session.ground.SurfaceAt(at.x, y); // plants stand on the ground
        // The depth depends on the set: 8 for set 0, 2.5 for set 1 and 1 for set 2.
        const float depth = session.toolFoliage == 0 ? 8.0f : session.toolFoliage == 1 ? 2.5f : 1.0f;
        foliage[session.toolFoliage].Position.push_back({at.x, y, depth});
        // Worked out before the lists are moved into the command.
        const std::size_t sub = foliage[session.toolFoliage].Position.size() - 1;
        Do(SetFoliage(level, std::move(foliage), tf::Tr("Plant foliage")));
        session.selected = {ItemKind::Foliage, session.toolFoliage, sub};
        break;
    }
    case Tool::Select:
        break;
    }
}

// --- input -------------------------------------------------------------------------------------

void LevelEditor::ReadKeys() {
    // Keys are tried in layers: an open dialog first, then Ctrl shortcuts, then plain keys. The
    // first two return early so that one press does not act twice.
    const tf::Input& in = *input;
    const auto down = [&in](SDL_Scancode key) { return in.GetKeyDown(key); };
    if (DialogOpen()) {
        // While a file name is typed, letters are the name's.
        if (down(SDL_SCANCODE_RETURN) || down(SDL_SCANCODE_KP_ENTER) ||
            (!dialogAsksFile && down(SDL_SCANCODE_Y)))
            AnswerDialog(true);
        else if (down(SDL_SCANCODE_ESCAPE) || (!dialogAsksFile && down(SDL_SCANCODE_N)))
            AnswerDialog(false);
        // Without this return, Backspace in the file name would also delete the selected element.
        return;
    }
    const bool ctrl = Ctrl(in), shift = Shift(in);
    if (ctrl) {
        if (down(SDL_SCANCODE_Z)) shift ? Redo() : Undo();
        if (down(SDL_SCANCODE_Y)) Redo();
        if (down(SDL_SCANCODE_S)) shift ? SaveAs() : Save();
        if (down(SDL_SCANCODE_Q)) {
            if (session.history.Modified())
                ShowDialog(tf::Tr("The level has changes that are not saved. Quit without saving them?"),
                           tf::Tr("Quit"), tf::Tr("Cancel"), [this] { engine().Quit(); });
            else
                engine().Quit();
        }
        // Keeps Ctrl+Q from also turning the selected object, which plain Q does below.
        return;
    }
    if (down(SDL_SCANCODE_F1) || (shift && down(SDL_SCANCODE_SLASH))) ToggleHelp();
    // One press steps back by one thing only: the help, then a drag, then the tool in hand, then
    // the selection.
    if (down(SDL_SCANCODE_ESCAPE)) {
        if (session.helpShown)
            session.helpShown = false;
        else if (drag)
            CancelDrag();
        else if (session.tool != Tool::Select)
            ChooseTool(Tool::Select);
        else
            session.selected = {};
    }
    if (down(SDL_SCANCODE_DELETE) || down(SDL_SCANCODE_BACKSPACE)) DeleteSelection();
    if (down(SDL_SCANCODE_A) || down(SDL_SCANCODE_INSERT)) AddPoint();
    if (down(SDL_SCANCODE_H)) CycleHandleType();
    if (down(SDL_SCANCODE_T)) ToggleShapeOp();
    if (down(SDL_SCANCODE_PAGEUP)) MoveShapeInOrder(-1);
    if (down(SDL_SCANCODE_PAGEDOWN)) MoveShapeInOrder(1);
    if (down(SDL_SCANCODE_Q)) TurnObject(kTurnStep);
    if (down(SDL_SCANCODE_E)) TurnObject(-kTurnStep);
    if (down(SDL_SCANCODE_G)) ToggleSnap();
    // Halving from 1 m goes 0.5, 0.25, 0.125 and stops there; doubling stops at 8 m.
    if (down(SDL_SCANCODE_LEFTBRACKET)) session.snap.grid = std::max(session.snap.grid / 2.0f, 0.125f);
    if (down(SDL_SCANCODE_RIGHTBRACKET)) session.snap.grid = std::min(session.snap.grid * 2.0f, 8.0f);
    if (down(SDL_SCANCODE_K)) ScatterFoliage();
    if (down(SDL_SCANCODE_F)) ChooseTool(Tool::PlaceFoliage);
    if (down(SDL_SCANCODE_HOME)) Fit();
    if (down(SDL_SCANCODE_F5)) Ride(false);
    if (down(SDL_SCANCODE_F6)) Ride(true);
    if (down(SDL_SCANCODE_F7)) Check();
    if (down(SDL_SCANCODE_F8)) NextTheme();
    // Keys 1 to 7 choose the first seven entries of the object name table, so its order decides
    // the keys and it must hold at least seven.
    const SDL_Scancode digits[] = {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4,
                                   SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7};
    for (std::size_t i = 0; i < std::size(digits); ++i)
        if (down(digits[i])) ChooseTool(Tool::PlaceObject, std::string(kLevelObjectNames[i]));
    if (down(SDL_SCANCODE_8)) ChooseTool(Tool::PlaceBridge);
    if (down(SDL_SCANCODE_9) || down(SDL_SCANCODE_0)) {
        // Set before the tool is chosen; if both keys go down in one frame, 9 wins and the shape
        // adds.
        session.toolShape = down(SDL_SCANCODE_9) ? BooleanOp::Add : BooleanOp::Subtract;
        ChooseTool(Tool::PlaceShape);
    }
    const glm::vec2 centre = session.view.screen * 0.5f;
    // 1.25 and 0.8 are each other's inverse, so one step in and one step out restore the scale
    // unless a limit was met.
    if (down(SDL_SCANCODE_EQUALS) || down(SDL_SCANCODE_KP_PLUS)) session.view.Zoom(1.25f, centre);
    if (down(SDL_SCANCODE_MINUS) || down(SDL_SCANCODE_KP_MINUS)) session.view.Zoom(0.8f, centre);
    glm::vec2 pan{0.0f};
    // Pan moves the picture, not the camera: the left arrow pushes it to the right to uncover what
    // lies to the left. Opposite keys cancel out.
    if (in.GetKey(SDL_SCANCODE_LEFT)) pan.x += kPanPixels;
    if (in.GetKey(SDL_SCANCODE_RIGHT)) pan.x -= kPanPixels;
    if (in.GetKey(SDL_SCANCODE_UP)) pan.y -= kPanPixels;
    if (in.GetKey(SDL_SCANCODE_DOWN)) pan.y += kPanPixels;
    if (pan != glm::vec2(0.0f)) session.view.Pan(pan);
}

void LevelEditor::ReadPointer() {
    const tf::Input& in = *input;
    const glm::vec2 mouse = in.mousePosition();
    // Updated even while a dialog is open, so the position in the status line keeps following the
    // mouse.
    session.cursor = Snap(session.view.ToWorld(mouse), session.snap);
    if (DialogOpen()) return;
    // The factor is a power of the wheel movement: two notches give 1.15 * 1.15 = 1.3225, and two
    // back undo exactly that, within the scale limits.
    if (const float wheel = in.mouseScrollDelta().y; wheel != 0.0f)
        session.view.Zoom(std::pow(kWheelZoom, wheel), mouse);
    // Middle or right button: pan.
    if (in.GetMouseButton(SDL_BUTTON_MIDDLE) || in.GetMouseButton(SDL_BUTTON_RIGHT)) {
        // The first frame of a press has no earlier position and only stores one; panning from a
        // stale one would make the picture jump.
        if (panMouse) session.view.Pan(mouse - *panMouse);
        panMouse = mouse;
    } else {
        panMouse.reset();
    }
    const auto touches = in.touches();
    if (touches.size() >= 2) { // pinch: zoom about the fingers' middle, and follow it
        // The first finger may already have been dragging something; a second one turns the
        // gesture into a pinch, so that edit is taken back.
        CancelDrag();
        const glm::vec2 a = touches[0].position, b = touches[1].position;
        // Kept at one pixel or more, because the next frame divides by it.
        const float distance = std::max(glm::length(a - b), 1.0f);
        const glm::vec2 centre = (a + b) * 0.5f;
        // Panning comes first and carries the ground under the old middle to the new one; the zoom
        // then holds that same ground in place. The first frame of a pinch only records its start.
        if (pinchDistance) {
            session.view.Pan(centre - pinchCentre);
            session.view.Zoom(distance / *pinchDistance, centre);
        }
        pinchDistance = distance;
        pinchCentre = centre;
        ignoreFinger = true; // the rest of this gesture is the pinch's
        return;
    }
    pinchDistance.reset();
    if (touches.empty()) return;
    const tf::Touch& touch = touches[0];
    switch (touch.phase) {
    case tf::TouchPhase::Began:
        // Decided once when the finger lands and kept until it lifts, so a touch that began on a
        // control does not edit the map after sliding off it.
        ignoreFinger = ui && !ui->RaycastAll(touch.position).empty();
        if (!ignoreFinger) PointerDown(touch.position);
        break;
    case tf::TouchPhase::Moved:
        if (!ignoreFinger) PointerMove(touch.position);
        break;
    case tf::TouchPhase::Ended:
    case tf::TouchPhase::Canceled:
        // A cancelled touch ends like a lifted finger: the drag is kept and recorded, not put
        // back.
        if (!ignoreFinger) PointerUp();
        ignoreFinger = false;
        break;
    case tf::TouchPhase::Stationary:
        break;
    }
}

// With a placing tool the press itself places. With the select tool it picks what lies there, and
// a press on empty ground clears the selection and starts a pan.
void LevelEditor::PointerDown(glm::vec2 screen) {
    const glm::vec2 world = session.view.ToWorld(screen);
    if (session.tool != Tool::Select) {
        Place(world);
        drag.reset();
        return;
    }
    const MapItem item = Pick(session.level, session.view, screen, session.selected);
    session.selected = item;
    Drag started;
    started.item = item;
    started.startWorld = world;
    started.panning = item.kind == ItemKind::None;
    if (!started.panning) {
        // The whole level is kept: DragTo measures from it, FinishDrag takes the old state from
        // it, and CancelDrag restores it.
        started.before = session.level;
        // Keeps the item from jumping to the pointer. An item at x 10 grabbed at 10.3 has an
        // offset of -0.3, so the drag starts from 10 again.
        started.grabOffset = ItemWorld(session.level, item) - world;
    }
    drag = std::move(started);
}

void LevelEditor::PointerMove(glm::vec2 screen) {
    if (!drag) return;
    if (drag->panning) {
        // Measured against where the grabbed ground point is on screen now, so each move puts that
        // point back under the finger and no error builds up.
        const glm::vec2 delta = screen - session.view.ToScreen(drag->startWorld);
        session.view.Pan(delta);
        return;
    }
    drag->moved = true;
    DragTo(session.view.ToWorld(screen));
}

// Writes the dragged item straight into the level without the history. Shapes and bridges are
// rebuilt from the state before the drag on each move; otherwise the offset of every move would be
// added to the last.
void LevelEditor::DragTo(glm::vec2 world) {
    const MapItem& item = drag->item;
    const EditorLevel& before = drag->before;
    // The item's own position is snapped, not the pointer's, so it lands on the grid wherever it
    // was grabbed.
    const glm::vec2 target = Snap(world + drag->grabOffset, session.snap);
    TerrainLevelData& data = session.level.data;
    switch (item.kind) {
    case ItemKind::Point: {
        SplineShape shape = before.data.Shapes.at(item.index);
        MovePoint(shape, item.sub, target);
        data.Shapes.at(item.index) = std::move(shape);
        break;
    }
    case ItemKind::Handle: {
        SplineShape shape = before.data.Shapes.at(item.index);
        MoveHandle(shape, item.sub, item.handle, target);
        data.Shapes.at(item.index) = std::move(shape);
        break;
    }
    case ItemKind::Shape: {
        SplineShape shape = before.data.Shapes.at(item.index);
        const glm::vec2 start = ItemWorld(before, item);
        shape.Position += glm::vec3(target - start, 0.0f);
        data.Shapes.at(item.index) = std::move(shape);
        break;
    }
    case ItemKind::Object: {
        SplinePoint& object = data.Objects.at(item.index);
        // x and y are set outright, so the current object can be reused; its depth stays as it
        // was.
        object.Position = {target.x, target.y, object.Position.z};
        break;
    }
    case ItemKind::Bridge: {
        BridgePoint bridge = before.data.Bridges.at(item.index);
        MoveBridgePart(bridge, item.part, target, glm::vec2(0.0f));
        data.Bridges.at(item.index) = bridge;
        break;
    }
    case ItemKind::Foliage: {
        glm::vec3& plant = data.foliagePos.at(item.index).Position.at(item.sub);
        plant = {target.x, target.y, plant.z};
        break;
    }
    case ItemKind::None:
        return;
    }
    session.check.reset();
    Changed();
}

void LevelEditor::PointerUp() {
    // A press without movement only selects, and a pan leaves the level alone; neither is
    // recorded.
    if (drag && drag->moved && !drag->panning) FinishDrag();
    drag.reset();
}

void LevelEditor::FinishDrag() {
    const MapItem& item = drag->item;
    const EditorLevel& before = drag->before;
    const TerrainLevelData& now = session.level.data;
    // An item dragged back to its start, or moved too little to leave its grid point, adds no undo
    // step.
    if (before == session.level) return;
    // The command is made against the level before the drag, so undo goes back to there in one
    // step however many moves there were.
    CommandPtr command;
    switch (item.kind) {
    case ItemKind::Point:
        command = ReplaceShape(before, item.index, now.Shapes.at(item.index), tf::Tr("Move point"));
        break;
    case ItemKind::Handle:
        command = ReplaceShape(before, item.index, now.Shapes.at(item.index), tf::Tr("Move handle"));
        break;
    case ItemKind::Shape:
        command = ReplaceShape(before, item.index, now.Shapes.at(item.index), tf::Tr("Move shape"));
        break;
    case ItemKind::Object:
        command = ReplaceObject(before, item.index, now.Objects.at(item.index), tf::Tr("Move object"));
        break;
    case ItemKind::Bridge:
        command = ReplaceBridge(before, item.index, now.Bridges.at(item.index), tf::Tr("Move bridge"));
        break;
    case ItemKind::Foliage:
        command = SetFoliage(before, now.foliagePos, tf::Tr("Move foliage"));
        break;
    case ItemKind::None:
        return;
    }
    // Recorded, not done: the level already holds the result from DragTo.
    session.history.Record(std::move(command));
    Changed();
}

// Safe to call with no drag under way. Undo, tool changes, dialogs and pinches call it first, so a
// half-made move is not left in the level.
void LevelEditor::CancelDrag() {
    if (drag && drag->moved && !drag->panning) {
        session.level = drag->before;
        Changed();
    }
    drag.reset();
}

// --- dialogs -----------------------------------------------------------------------------------

void LevelEditor::ShowDialog(std::string text, std::string yes, std::string no, std::function<void()> onYes,
                             bool askFile) {
    // Without a dialog panel the question cannot be asked, and its action does not run.
    if (!panels.dialog) return;
    CancelDrag();
    panels.dialogText->text = std::move(text);
    panels.dialogYesLabel->text = std::move(yes);
    panels.dialogNoLabel->text = std::move(no);
    dialogYes = std::move(onYes);
    dialogAsksFile = askFile;
    panels.dialog->SetActive(true);
    panels.dialogInput->gameObject().SetActive(askFile);
    if (askFile && ui) {
        // Offers the current file name, or a default for a level not saved yet, and selects the
        // field so typing goes into it at once.
        panels.dialogInput->SetText(session.file.empty() ? "level.json" : session.file);
        ui->eventSystem().SetSelectedGameObject(&panels.dialogInput->gameObject());
    }
}

void LevelEditor::AnswerDialog(bool yes) {
    if (!DialogOpen()) return;
    // The action is taken out before CloseDialog clears it, and runs only once the dialog is
    // closed. It may open a dialog of its own, as WriteTo does for a level with problems, and a
    // later close would shut that one.
    std::function<void()> action = yes ? std::move(dialogYes) : nullptr;
    CloseDialog();
    if (action) action();
}

void LevelEditor::CloseDialog() {
    if (panels.dialog) panels.dialog->SetActive(false);
    if (ui) ui->eventSystem().SetSelectedGameObject(nullptr);
    dialogYes = nullptr;
}

// The panel's active flag is the only record of an open dialog; no second flag has to be kept in
// step.
bool LevelEditor::DialogOpen() const {
    return panels.dialog && panels.dialog->activeSelf();
}

// --- files, rides and checks -------------------------------------------------------------------

void LevelEditor::Save() {
    if (session.file.empty()) return SaveAs();
    WriteTo(session.file);
}

void LevelEditor::SaveAs() {
    ShowDialog(
        tf::Tr("Save the level as:"), tf::Tr("Save"), tf::Tr("Cancel"),
        [this] {
            // Read when the question is answered, not when it is asked, so it holds what the user
            // typed.
            const std::string file = panels.dialogInput->text();
            if (file.empty()) return Say(tf::Tr("No file name: nothing saved."));
            WriteTo(file);
        },
        true);
}

void LevelEditor::WriteTo(const std::string& file) {
    // Holds its own copy of the name, because it may run long after this call has returned, from
    // the dialog's answer.
    const auto write = [this, file] {
        // The file name and the saved mark change only after a successful write, so a failed Save
        // As leaves the session with its old file and its change mark.
        if (std::string error = WriteLevelFile(file, session.level.data); !error.empty()) return Say(error);
        session.file = file;
        session.history.MarkSaved();
        Say(Format("Saved {0}.", file));
    };
    // A level without problems is written at once; otherwise up to three of them are shown and
    // writing waits for a yes.
    if (session.problems.empty()) return write();
    std::string text = tf::Tr("This level cannot be raced as it is:") + "\n";
    for (std::size_t i = 0; i < session.problems.size() && i < 3; ++i)
        text += "- " + session.problems[i].message + "\n";
    text += tf::Tr("Save it anyway, to mend it later?");
    ShowDialog(text, tf::Tr("Save anyway"), tf::Tr("Cancel"), write);
}

std::string LevelEditor::RunDir() const {
    const std::string dir = setup.dataDir + "/editor";
    std::error_code error;
    // A failure here is not reported; the level file written into the folder next returns the
    // error that the user sees.
    std::filesystem::create_directories(dir, error);
    return dir;
}

void LevelEditor::Ride(bool autopilot) {
    // There is a single child, so a ride and a check exclude each other.
    if (running != Run::None) return Say(tf::Tr("A ride or check is still running."));
    if (!session.problems.empty()) return Say(Format("Cannot ride: {0}", session.problems.front().message));
    const std::string dir = RunDir();
    const std::string file = dir + "/ride.json";
    // Written to a working file of its own, so unsaved edits can be ridden and the user's file and
    // change mark stay as they are.
    if (std::string error = WriteLevelFile(file, session.level.data); !error.empty()) return Say(error);
    // The level file is written from the level's data alone, so the theme goes along as an
    // argument.
    std::vector<std::string> args{"--level-file", file,
                                  "--theme",      std::string(NameOf(session.level.theme)),
                                  "--data-dir",   dir + "/ride-data"};
    if (autopilot) args.emplace_back("--autoplay");
    std::string error;
    if (!child.Start(setup.program, args, {}, error)) return Say(Format("Cannot start the ride: {0}", error));
    running = Run::Ride;
    Say(autopilot ? tf::Tr("The autopilot rides the level in its own window.")
                  : tf::Tr("Ride the level in its own window; the editor waits here."));
}

void LevelEditor::Check() {
    if (running != Run::None) return Say(tf::Tr("A ride or check is still running."));
    if (!session.problems.empty()) return Say(Format("Cannot check: {0}", session.problems.front().message));
    const std::string dir = RunDir();
    const std::string file = dir + "/check.json";
    if (std::string error = WriteLevelFile(file, session.level.data); !error.empty()) return Say(error);
    checkOutput = dir + "/check.txt";
    std::string error;
    // The child's output goes into a file, which PollRun reads once the check has ended.
    if (!child.Start(setup.program, {"levels", "check", file, "--data-dir", dir + "/check-data"}, checkOutput,
                     error))
        return Say(Format("Cannot start the check: {0}", error));
    running = Run::Check;
    // The old verdict goes away as soon as a new check starts, so its marks are not taken for the
    // new result.
    session.check.reset();
    Changed();
    Say(tf::Tr("The autopilot checks the level..."));
}

void LevelEditor::PollRun() {
    // Asks for one repaint per frame until the count set at the end of the last run is used up.
    if (repaintFrames > 0) {
        --repaintFrames;
        if (auto* renderer = engine().FindSystem<tf::Renderer>()) renderer->Invalidate();
    }
    if (running == Run::None) return;
    const std::optional<int> code = child.Poll();
    // No exit code means the child is still running; the next frame asks again.
    if (!code) return;
    // Remembered before `running` is cleared, since it decides how the exit code is read below.
    const Run ended = running;
    running = Run::None;
    // The run's window lay over ours; without a compositor nothing repaints what it covered.
    repaintFrames = 60;
    if (ended == Run::Ride) {
        Say(*code == 0 ? tf::Tr("Back from the ride: finished.")
                       : tf::Tr("Back from the ride: not finished."));
        return;
    }
    CheckReport report = ParseCheckOutput(ReadAll(checkOutput), *code);
    // A place whose height is exactly 0 is looked up on the ground, so its mark is drawn at the
    // surface for that x.
    for (CheckPlace& place : report.places)
        if (place.where && place.where->y == 0.0f) session.ground.SurfaceAt(place.where->x, place.where->y);
    Say(report.finished
            ? tf::Tr("Check: the autopilot finished the level.")
            : Format("Check: not finished ({0} places marked on the map).", report.places.size()));
    // Moved only after the message above has read it. Changed then makes Refresh rewrite the panel
    // with the verdict.
    session.check = std::move(report);
    Changed();
}

} // namespace Pellam
