// The editor rebuilds the ground after every move of a dragged point: sampling the changed shape,
// combining all shapes and meshing the outline. Measured on the largest level of the game, with
// the point moved every iteration as a drag moves it every frame.

#include "editor/EditorScene.h"
#include "editor/LevelFile.h"
#include "editor/MapOverlay.h"
#include "engine/Engine.h"
#include "ui/UiMesh.h"
#include "editor/LevelValidation.h"
#include "editor/ShapeEdits.h"
#include "editor/TerrainPreview.h"
#include "race/templates/RaceLook.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>

namespace {

using namespace Pellam;

/// The level file with the most shape points.
TerrainLevelData LargestLevel() {
    TerrainLevelData largest;
    std::size_t most = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TRAILFLIP_CONTENT_DIR "/levels")) {
        if (entry.path().extension() != ".json") continue;
        LevelFileRead read = ReadLevelFile(entry.path().string());
        if (!read.data) continue;
        std::size_t points = 0;
        for (const SplineShape& shape : read.data->Shapes)
            points += shape.Points.size();
        if (points > most) {
            most = points;
            largest = std::move(*read.data);
        }
    }
    return largest;
}

void BM_RebuildAfterDrag(benchmark::State& state) {
    TerrainLevelData data = LargestLevel();
    TerrainPreview preview;
    preview.Update(data);
    const std::size_t point = data.Shapes[0].Points.size() / 2;
    const glm::vec2 start = PointWorld(data.Shapes[0], point);
    int step = 0;
    for (auto _ : state) {
        MovePoint(data.Shapes[0], point, start + glm::vec2(0.0f, 0.05f * static_cast<float>(step++ % 20)));
        benchmark::DoNotOptimize(preview.Update(data));
    }
    state.counters["points"] = static_cast<double>(data.Shapes[0].Points.size());
    state.counters["triangles"] = static_cast<double>(preview.Mesh().indices.size() / 3);
}
BENCHMARK(BM_RebuildAfterDrag)->Unit(benchmark::kMillisecond);

/// All the editor does after a drag step: the ground, the mesh for the renderer, the level's problems.
void BM_DragStepWithMeshAndChecks(benchmark::State& state) {
    TerrainLevelData data = LargestLevel();
    TerrainPreview preview;
    preview.Update(data);
    const std::size_t point = data.Shapes[0].Points.size() / 2;
    const glm::vec2 start = PointWorld(data.Shapes[0], point);
    int step = 0;
    for (auto _ : state) {
        MovePoint(data.Shapes[0], point, start + glm::vec2(0.0f, 0.05f * static_cast<float>(step++ % 20)));
        preview.Update(data);
        benchmark::DoNotOptimize(ToRenderMesh(preview.Mesh()));
        benchmark::DoNotOptimize(ValidateLevel(data));
    }
}
BENCHMARK(BM_DragStepWithMeshAndChecks)->Unit(benchmark::kMillisecond);

/// The map's drawing of one frame (grid, outline, points, objects, labels) of the largest level,
/// zoomed as the editor opens it and zoomed in four times.
void BM_MapOverlay(benchmark::State& state) {
    tf::Engine engine(tf::EngineConfig{});
    std::string file;
    std::size_t most = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TRAILFLIP_CONTENT_DIR "/levels"))
        if (entry.path().extension() == ".json" && entry.file_size() > most) {
            most = entry.file_size();
            file = entry.path().string();
        }
    LevelEditor* editor = BuildEditorScene(engine, {file, "", "", nullptr, {}});
    if (!editor) return state.SkipWithError("cannot open the level");
    editor->session.view.Zoom(std::pow(4.0f, static_cast<float>(state.range(0))), {640, 360});
    tf::DrawList2D list;
    for (auto _ : state) {
        list.Clear();
        tf::UiMeshBuilder mesh(list);
        mesh.SetObject(glm::mat4(1.0f), 1.0f, nullptr);
        editor->overlay->Populate(mesh, tf::UiDrawContext{});
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
}
BENCHMARK(BM_MapOverlay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FirstBuild(benchmark::State& state) {
    const TerrainLevelData data = LargestLevel();
    for (auto _ : state) {
        TerrainPreview preview;
        benchmark::DoNotOptimize(preview.Update(data));
    }
}
BENCHMARK(BM_FirstBuild)->Unit(benchmark::kMillisecond);

} // namespace
