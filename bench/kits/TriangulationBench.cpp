// Front-face triangulation of a long level: our sliced ear clipping against the GLU tessellator
// (the other candidate; GLU is not on Android, which weighs against it before any timing).

#include "KitScenes.h"
#include "kits/terrain/TerrainKit.h"
#include "kits/geometry/Triangulator.h"

#include <GL/glu.h>
#include <benchmark/benchmark.h>

namespace tf::bench {
namespace {

// Built on the first call and kept for the whole run, so both benchmarks triangulate the same
// rings. The lambda returns by value, so the outline outlives the engine and world it came from.
const std::vector<Polygon2D>& LevelOutline() {
    static const std::vector<Polygon2D> outline = [] {
        Engine engine;
        PhysicsWorld world(engine);
        SceneObject& object = engine.CreateObject("Terrain");
        auto& terrain = object.AddComponent<TerrainKit>();
        AddLevelShapes(object.AddComponent<TerrainSplineController>(), 1500.0f);
        return terrain.Outline();
    }();
    return outline;
}

// The argument is the slice width in metres, with 0 labelled as one piece. The count is
// overwritten each pass, so the counter shows one triangulation, not a sum.
void BM_EarClipSlices(benchmark::State& state) {
    std::size_t triangles = 0;
    for (auto _ : state)
        triangles = TriangulateRings(LevelOutline(), static_cast<float>(state.range(0))).indices.size() / 3;
    state.counters["triangles"] = static_cast<double>(triangles);
    state.SetLabel(state.range(0) > 0 ? std::to_string(state.range(0)) + " m slices" : "one piece");
}
BENCHMARK(BM_EarClipSlices)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);

struct GluOutput {
    std::vector<double> coords; ///< vertices handed to GLU must stay put until it is done
    std::size_t triangles = 0;
    // Runs on across callbacks: every third corner closes a triangle, so 6 corners make 2. This
    // holds only while GLU emits separate triangles.
    int corners = 0;
};

void GLAPIENTRY OnVertex(void*, void* data) {
    auto* out = static_cast<GluOutput*>(data);
    if (++out->corners % 3 == 0) ++out->triangles;
}
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {} // forces plain triangles instead of fans and strips
void GLAPIENTRY OnCombine(GLdouble[3], void* [4], GLfloat[4], void** outData, void*) {
    *outData = nullptr;
}

void BM_GluTessellator(benchmark::State& state) {
    GLUtesselator* tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<void(GLAPIENTRY*)()>(OnVertex));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<void(GLAPIENTRY*)()>(OnEdgeFlag));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<void(GLAPIENTRY*)()>(OnCombine));
    // Windings are summed: a hole running against its outer ring gives 1 - 1 = 0 and stays empty,
    // while one running the same way gives 2 and is filled.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    // All points lie in z = 0, so giving the normal spares GLU working out a plane from the
    // vertices.
    gluTessNormal(tess, 0, 0, 1);
    GluOutput out;
    for (auto _ : state) {
        out = {};
        // All rings are copied before the first pointer is handed over, since a growing vector may
        // move its storage.
        for (const Polygon2D& ring : LevelOutline())
            for (glm::vec2 p : ring)
                out.coords.insert(out.coords.end(), {p.x, p.y, 0.0});
        gluTessBeginPolygon(tess, &out);
        // Runs on across rings, three doubles a point: after a 4-point ring the next starts at 12.
        std::size_t at = 0;
        for (const Polygon2D& ring : LevelOutline()) {
            gluTessBeginContour(tess);
            for (std::size_t i = 0; i < ring.size(); ++i, at += 3)
                gluTessVertex(tess, &out.coords[at], &out.coords[at]);
            gluTessEndContour(tess);
        }
        gluTessEndPolygon(tess);
    }
    gluDeleteTess(tess);
    state.counters["triangles"] = static_cast<double>(out.triangles);
}
BENCHMARK(BM_GluTessellator)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tf::bench
