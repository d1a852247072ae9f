/*
 * Assembles the editor's scene: camera with sky, terrain, canvas with the map overlay, and the
 * LevelEditor that drives them. The editor is created after the objects it points to, then gets
 * its setup, those pointers and the panels. Its Open call comes last, when all of these are in
 * place. Button clicks go straight to editor methods, through lambdas that hold a reference to the
 * editor, so it must outlive the controls.
 */
#include "editor/EditorScene.h"

#include "editor/MapOverlay.h"
#include "engine/Engine.h"
#include "l10n/Localization.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui_kit/UiBuild.h"

namespace Pellam {
namespace {

std::vector<std::vector<EditorButton>> Buttons(LevelEditor& e) {
    // Captures the name as a view, which holds because the callers below pass string literals; the
    // std::string is made at each click. These names select the object to place and are not
    // translated, unlike the captions.
    const auto place = [&e](std::string_view name) {
        return [&e, name] { e.ChooseTool(Tool::PlaceObject, std::string(name)); };
    };
    return {
        {
            {tf::Tr("Undo"), "Ctrl+Z", [&e] { e.Undo(); }},
            {tf::Tr("Redo"), "Ctrl+Y", [&e] { e.Redo(); }},
            {tf::Tr("Save"), "Ctrl+S", [&e] { e.Save(); }},
            {tf::Tr("Save as"), "", [&e] { e.SaveAs(); }},
            {tf::Tr("Ride"), "F5", [&e] { e.Ride(false); }},
            {tf::Tr("Autopilot"), "F6", [&e] { e.Ride(true); }},
            {tf::Tr("Check"), "F7", [&e] { e.Check(); }},
            {tf::Tr("Theme"), "F8", [&e] { e.NextTheme(); }},
            {tf::Tr("Snap"), "G", [&e] { e.ToggleSnap(); }},
            {tf::Tr("Delete"), "Del", [&e] { e.DeleteSelection(); }},
            {tf::Tr("Help"), "F1", [&e] { e.ToggleHelp(); }},
        },
        {
            {tf::Tr("Select"), "Esc", [&e] { e.ChooseTool(Tool::Select); }},
            {tf::Tr("Start"), "1", place("StartPoint")},
            {tf::Tr("Checkpoint"), "2", place("CheckPoint")},
            {tf::Tr("Looping"), "3", place("Looping")},
            {tf::Tr("Finish"), "4", place("FinishPoint")},
            {tf::Tr("Sign"), "5", place("Sign")},
            {tf::Tr("Rock"), "6", place("Rock")},
            {tf::Tr("Fence"), "7", place("Fence")},
            {tf::Tr("Bridge"), "8", [&e] { e.ChooseTool(Tool::PlaceBridge); }},
            {tf::Tr("Add shape"), "9",
             [&e] {
                 // Both shape buttons share one tool, so the operation is stored in the session
                 // before the tool is chosen.
                 e.session.toolShape = BooleanOp::Add;
                 e.ChooseTool(Tool::PlaceShape);
             }},
            {tf::Tr("Subtract shape"), "0",
             [&e] {
                 e.session.toolShape = BooleanOp::Subtract;
                 e.ChooseTool(Tool::PlaceShape);
             }},
            {tf::Tr("Foliage"), "F", [&e] { e.ChooseTool(Tool::PlaceFoliage); }},
            {tf::Tr("Scatter"), "K", [&e] { e.ScatterFoliage(); }},
        },
    };
}

} // namespace

LevelEditor* BuildEditorScene(tf::Engine& engine, EditorSetup setup) {
    tf::SceneObject& cameraObject = engine.CreateObject("Editor Camera");
    auto& camera = cameraObject.AddComponent<tf::Camera>();
    camera.projection = tf::Projection::Orthographic;
    camera.nearClipPlane = 1.0f;
    camera.farClipPlane = 200.0f;
    tf::SceneObject& skyObject = engine.CreateObject("Sky", &cameraObject);
    // As a child of the camera the sky moves along with it. Its distance of 150 has to stay
    // between the clip planes at 1 and 200, or it would not be drawn.
    skyObject.transform().localPosition = {0.0f, 0.0f, 150.0f};
    auto& sky = skyObject.AddComponent<tf::MeshRenderer>();

    tf::SceneObject& terrainObject = engine.CreateObject("Terrain");
    auto& terrain = terrainObject.AddComponent<tf::MeshRenderer>();

    tf::SceneObject& canvasObject = engine.CreateObject("Editor Canvas");
    canvasObject.AddComponent<tf::Canvas>().scaleFactor = 1.0f;
    canvasObject.AddComponent<tf::RectTransform>();
    tf::RectTransform& mapRect = UiBuild::Stretch(canvasObject, "Map");
    mapRect.SetPivot({0.0f, 0.0f});
    auto& overlay = mapRect.gameObject().AddComponent<MapOverlay>();

    tf::SceneObject& editorObject = engine.CreateObject("Level Editor");
    auto& editor = editorObject.AddComponent<LevelEditor>();
    editor.setup = std::move(setup);
    editor.camera = &camera;
    editor.terrain = &terrain;
    editor.sky = &sky;
    editor.overlay = &overlay;
    // The overlay reads the editor's own session through this pointer, not a copy, so it depends
    // on the editor staying alive.
    overlay.session = &editor.session;
    editor.panels = BuildEditorPanels(canvasObject, Buttons(editor), EditorHelpText());
    editor.panels.dialogYes->onClick.Add([&editor] { editor.AnswerDialog(true); });
    editor.panels.dialogNo->onClick.Add([&editor] { editor.AnswerDialog(false); });
    // A null result means Open failed; the objects created above remain in the engine.
    return editor.Open() ? &editor : nullptr;
}

} // namespace Pellam
