/*
 * Draws the editor's map as flat triangles laid over the scene: grid, shapes, foliage, bridges,
 * objects, problem marks and the preview of a placement. Each draw function reads the session
 * without changing it, turns world positions into screen pixels through the session's view and
 * adds to one shared Painter. The Painter gathers everything until Flush hands the batches to the
 * mesh builder. Order decides what lies on top, so the calls in Populate run from background to
 * foreground.
 */
#include "editor/MapOverlay.h"

#include "editor/EditorSession.h"
#include "editor/ShapeEdits.h"
#include "l10n/Localization.h"
#include "ui/Font.h"
#include "ui/RectTransform.h"
#include "ui/TextLayout.h"
#include "ui/UiMesh.h"
#include "ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <map>

namespace Pellam {
namespace {

using Colour = glm::vec4;
constexpr Colour kGridMinor{1, 1, 1, 0.08f}, kGridMajor{1, 1, 1, 0.22f}, kAxis{1, 1, 1, 0.45f};
constexpr Colour kAddLine{1, 1, 1, 0.85f}, kSubtractLine{1.0f, 0.55f, 0.2f, 0.95f},
    kSelected{1.0f, 0.85f, 0.1f, 1};
constexpr Colour kPoint{0.15f, 0.55f, 1.0f, 1}, kHandle{0.9f, 0.3f, 0.9f, 1}, kProblem{1.0f, 0.15f, 0.15f, 1};
constexpr Colour kBridge{0.65f, 0.45f, 0.25f, 1}, kShadow{0, 0, 0, 0.6f}, kText{1, 1, 1, 1};
constexpr Colour kFoliage[3] = {
    {0.1f, 0.45f, 0.15f, 0.9f}, {0.3f, 0.7f, 0.2f, 0.9f}, {0.6f, 0.9f, 0.3f, 0.9f}};
// Indexed by foliage list, like the colours above; DrawFoliage stops at three lists to stay inside
// both arrays.
constexpr float kFoliageRadius[3] = {0.6f, 0.35f, 0.2f}; ///< metres

/// Triangles in screen pixels, untextured ones in one batch and text per font page.
class Painter {
public:
    // The font is kept by reference and must outlive the painter.
    Painter(tf::Font& font) : font(font) {}

    // The corners must follow one another round the outline, because the two triangles share the
    // diagonal from `a` to `c`. Indices count from the vertices already in the batch.
    void Quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, Colour colour) {
        const auto base = static_cast<std::uint32_t>(plain.vertices.size());
        for (const glm::vec2 p : {a, b, c, d})
            plain.vertices.push_back({p, {0, 0}, colour});
        plain.indices.insert(plain.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    void Line(glm::vec2 a, glm::vec2 b, float width, Colour colour) {
        const glm::vec2 along = b - a;
        const float length = glm::length(along);
        // Leaves out lines too short to have a direction, which would otherwise divide by zero
        // below. Callers may therefore pass equal ends.
        if (length < 1e-3f) return;
        // Half the width at right angles to the line: from (0, 0) to (10, 0) with width 2 this is
        // (0, 1), so the quad spans y from -1 to 1.
        const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (width * 0.5f);
        Quad(a - side, a + side, b + side, b - side, colour);
    }
    void Box(glm::vec2 centre, float half, Colour colour) {
        Quad(centre + glm::vec2(-half, -half), centre + glm::vec2(-half, half),
             centre + glm::vec2(half, half), centre + glm::vec2(half, -half), colour);
    }
    void Diamond(glm::vec2 centre, float half, Colour colour) {
        Quad(centre + glm::vec2(0, -half), centre + glm::vec2(-half, 0), centre + glm::vec2(0, half),
             centre + glm::vec2(half, 0), colour);
    }
    // A fan of triangles round a centre vertex, with the rim vertices behind it in the batch.
    void Disc(glm::vec2 centre, float radius, Colour colour, int sides = 12) {
        const auto base = static_cast<std::uint32_t>(plain.vertices.size());
        plain.vertices.push_back({centre, {0, 0}, colour});
        for (int i = 0; i < sides; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
            plain.vertices.push_back(
                {centre + radius * glm::vec2(std::cos(angle), std::sin(angle)), {0, 0}, colour});
            // The remainder joins the last rim vertex to the first: with 12 sides, i = 11 gives 0,
            // so the last triangle uses vertices 0, 12 and 1 of the disc.
            const auto next = static_cast<std::uint32_t>((i + 1) % sides);
            plain.indices.insert(plain.indices.end(),
                                 {base, base + 1 + static_cast<std::uint32_t>(i), base + 1 + next});
        }
    }
    // Made of separate straight segments, with the width centred on the radius: half lies inside
    // it and half outside.
    void Ring(glm::vec2 centre, float radius, float width, Colour colour, int sides = 24) {
        for (int i = 0; i < sides; ++i) {
            const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
            const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(sides);
            Line(centre + radius * glm::vec2(std::cos(a0), std::sin(a0)),
                 centre + radius * glm::vec2(std::cos(a1), std::sin(a1)), width, colour);
        }
    }
    /// Text with its lower-left corner at `at`, on a dark backing so it reads over any ground.
    void Text(std::string_view text, glm::vec2 at, int size, Colour colour) {
        tf::TextLayoutSettings settings;
        settings.pixelSize = size;
        settings.box = {1000.0f, static_cast<float>(size) * 1.4f};
        // Without wrapping or truncation a message stays on one line, even when it is wider than
        // the box.
        settings.wrap = false;
        settings.truncate = false;
        settings.alignment = tf::TextAnchor::LowerLeft;
        const tf::TextLayout layout = tf::LayoutText(font, tf::utf8::Decode(text), settings);
        // The backing reaches to the furthest glyph edge, and starting from `at.x` keeps its width
        // sensible when there are no glyphs.
        float right = at.x;
        for (const tf::PlacedGlyph& glyph : layout.glyphs)
            right = std::max(right, at.x + glyph.quad.max().x);
        // The backing goes into the untextured batch, which Flush adds before the text, so it ends
        // up behind the letters.
        Quad(at + glm::vec2(-3, -3), at + glm::vec2(-3, size + 3), glm::vec2(right + 3, at.y + size + 3),
             glm::vec2(right + 3, at.y - 3), kShadow);
        for (const tf::PlacedGlyph& glyph : layout.glyphs) {
            // Skips glyphs without a valid font page, which also keeps the page lookup in Flush
            // within range.
            if (glyph.page < 0 || static_cast<std::size_t>(glyph.page) >= font.pages().size()) continue;
            Batch& batch = text_[glyph.page];
            const auto base = static_cast<std::uint32_t>(batch.vertices.size());
            const glm::vec2 lo = at + glyph.quad.min(), hi = at + glyph.quad.max();
            const glm::vec2 uvLo = glyph.uv.min(), uvHi = glyph.uv.max();
            // The corners run round the quad as in Quad, with each texture corner matched to its
            // screen corner.
            batch.vertices.push_back({lo, uvLo, colour});
            batch.vertices.push_back({{lo.x, hi.y}, {uvLo.x, uvHi.y}, colour});
            batch.vertices.push_back({hi, uvHi, colour});
            batch.vertices.push_back({{hi.x, lo.y}, {uvHi.x, uvLo.y}, colour});
            batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }

    // Adds the untextured batch first and the text after it, so labels come after all shapes
    // regardless of the order in which they were painted. Within the untextured batch, the order
    // of the calls is kept.
    void Flush(tf::UiMeshBuilder& mesh) {
        mesh.Add(nullptr, plain.vertices, plain.indices);
        for (const auto& [page, batch] : text_)
            mesh.Add(font.pages()[static_cast<std::size_t>(page)], batch.vertices, batch.indices);
    }

private:
    struct Batch {
        std::vector<tf::UiVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    tf::Font& font;
    Batch plain;
    std::map<int, Batch> text_;
};

/// A player-facing name for an object template.
std::string ObjectLabel(const std::string& name) {
    if (name == "StartPoint") return tf::Tr("Start");
    if (name == "FinishPoint") return tf::Tr("Finish");
    if (name == "CheckPoint") return tf::Tr("Checkpoint");
    if (name == "Looping") return tf::Tr("Looping");
    if (name == "Sign") return tf::Tr("Sign");
    if (name == "Rock") return tf::Tr("Rock");
    if (name == "Fence") return tf::Tr("Fence");
    // A name without a template still gets a label, the raw name, so the object can be recognised
    // on the map.
    return name;
}

void DrawGrid(Painter& paint, const EditorSession& s) {
    const EditorView& view = s.view;
    float step = s.snap.grid > 0 ? s.snap.grid : 1.0f;
    // Doubles the spacing until lines are at least 12 pixels apart. At 2 pixels per metre a 1 m
    // grid goes through 2, 4 and 8 m, the first to give 16 pixels. The zoom must be above zero, or
    // the loop would not end.
    while (step * view.pixelsPerMetre < 12.0f)
        step *= 2.0f;
    const glm::vec2 lo = view.ToWorld({0, 0}), hi = view.ToWorld(view.screen);
    // Starts on the multiple of `step` at or before the left edge, so lines stay fixed to the
    // world while the view pans. With an edge at -7.3 and a step of 2, the first line is at -8.
    for (float x = std::floor(lo.x / step) * step; x <= hi.x; x += step) {
        // Marks multiples of 10 m. The small addition catches values that rounding left just below
        // one: 19.9995 becomes 20.0005, with a remainder of 0.0005.
        const bool major = std::fmod(std::abs(x) + 0.001f, 10.0f) < 0.01f;
        // Half a step as the tolerance picks out the line at zero even after rounding, and the
        // axis colour wins over the major one.
        paint.Line(view.ToScreen({x, lo.y}), view.ToScreen({x, hi.y}), 1.0f,
                   std::abs(x) < step * 0.5f ? kAxis
                   : major                   ? kGridMajor
                                             : kGridMinor);
    }
    for (float y = std::floor(lo.y / step) * step; y <= hi.y; y += step) {
        const bool major = std::fmod(std::abs(y) + 0.001f, 10.0f) < 0.01f;
        paint.Line(view.ToScreen({lo.x, y}), view.ToScreen({hi.x, y}), 1.0f,
                   std::abs(y) < step * 0.5f ? kAxis
                   : major                   ? kGridMajor
                                             : kGridMinor);
    }
}

void DrawShapes(Painter& paint, const EditorSession& s) {
    const EditorView& view = s.view;
    // The rings are matched to the shapes by index, and the size test below covers a ground that
    // has fewer rings than the level has shapes.
    const auto& rings = s.ground.ShapeRings();
    const bool showPoints = view.pixelsPerMetre >= 3.0f;
    for (std::size_t i = 0; i < s.level.data.Shapes.size(); ++i) {
        const SplineShape& shape = s.level.data.Shapes[i];
        // `index` means a shape only for the kinds Shape, Point and Handle. Without the
        // exclusions, selecting object 2 would highlight shape 2 as well.
        const bool selected = s.selected.kind != ItemKind::None && s.selected.kind != ItemKind::Object &&
                              s.selected.kind != ItemKind::Bridge && s.selected.kind != ItemKind::Foliage &&
                              s.selected.index == i;
        const Colour colour = selected                                       ? kSelected
                              : shape.CombinationType == BooleanOp::Subtract ? kSubtractLine
                                                                             : kAddLine;
        if (i < rings.size() && !rings[i].empty()) {
            const tf::Polygon2D& ring = rings[i];
            // Beginning at the last point makes the first segment the one that closes the outline.
            glm::vec2 previous = view.ToScreen(ring.back());
            for (const glm::vec2 p : ring) {
                const glm::vec2 here = view.ToScreen(p);
                paint.Line(previous, here, selected ? 2.5f : 1.5f, colour);
                previous = here;
            }
        } else {
            // The remainder joins the last point back to the first. A single point joins to
            // itself, which Line leaves out.
            for (std::size_t p = 0; p < shape.Points.size();
                 ++p) // too few points for ground: show them joined
                paint.Line(view.ToScreen(PointWorld(shape, p)),
                           view.ToScreen(PointWorld(shape, (p + 1) % shape.Points.size())), 1.5f, kProblem);
        }
        // When zoomed out, only the selected shape keeps its points, so that dense outlines stay
        // readable.
        if (!showPoints && !selected) continue;
        for (std::size_t p = 0; p < shape.Points.size(); ++p) {
            const glm::vec2 at = view.ToScreen(PointWorld(shape, p));
            // A selected handle also counts as its point being picked, so both handles stay
            // visible while one of them is dragged.
            const bool picked = (s.selected.kind == ItemKind::Point || s.selected.kind == ItemKind::Handle) &&
                                s.selected.index == i && s.selected.sub == p;
            const Colour fill = picked ? kSelected : kPoint;
            // The slightly larger dark box forms a rim that sets the marker off from the ground.
            paint.Box(at, 5.0f, kShadow);
            // The marker's form shows the handle type: a square for none, a disc for mirrored and
            // a diamond for broken.
            switch (shape.Points[p].HandleType) {
            case HandleType::None:
                paint.Box(at, 3.5f, fill);
                break;
            case HandleType::Mirrored:
                paint.Disc(at, 4.0f, fill);
                break;
            case HandleType::Broken:
                paint.Diamond(at, 4.5f, fill);
                break;
            }
            if (!picked || shape.Points[p].HandleType == HandleType::None) continue;
            for (const int handle : {1, 2}) {
                const glm::vec2 h = view.ToScreen(HandleWorld(shape, p, handle));
                paint.Line(at, h, 1.5f, kHandle);
                const bool grabbed = s.selected.kind == ItemKind::Handle && s.selected.handle == handle;
                paint.Disc(h, 4.5f, grabbed ? kSelected : kHandle);
            }
        }
    }
}

// Draws placed objects and the placement preview alike. An `alpha` below 1 gives the see-through
// preview, which gets no label.
void DrawObject(Painter& paint, const EditorSession& s, const SplinePoint& object, bool selected,
                float alpha) {
    const EditorView& view = s.view;
    const glm::vec2 at = view.ToScreen({object.Position.x, object.Position.y});
    const float m = view.pixelsPerMetre;
    const float turn = glm::radians(object.Rotation.z);
    // The object's own axes on screen. Without rotation, up is (0, 1) and right is (1, 0); a turn
    // of 90 degrees makes them (-1, 0) and (0, 1), so the marker leans with the object.
    const glm::vec2 up{-std::sin(turn), std::cos(turn)}, right{up.y, -up.x};
    const Colour edge = selected ? kSelected : Colour(0, 0, 0, alpha);
    const auto post = [&](float height, Colour colour) {
        // Posts scale with the zoom but never drop below 14 pixels: 2.5 m at 2 pixels per metre
        // would be only 5.
        paint.Line(at, at + up * std::max(height * m, 14.0f), 3.0f, colour);
    };
    const std::string& name = object.Name;
    if (name == "Looping") {
        // The centre is one radius above the position, so the ring touches the object's position
        // at its lowest point.
        paint.Ring(at + up * (3.0f * m), 3.0f * m, 3.0f,
                   selected ? kSelected : Colour(0.9f, 0.9f, 0.95f, alpha), 36);
    } else if (name == "StartPoint") {
        post(2.5f, Colour(0.1f, 0.8f, 0.2f, alpha));
        paint.Box(at + up * std::max(2.2f * m, 12.0f) + right * 6.0f, 6.0f, Colour(0.1f, 0.8f, 0.2f, alpha));
    } else if (name == "FinishPoint") {
        post(3.0f, Colour(1, 1, 1, alpha));
        // Four small squares make the chequered flag: odd ones are white and sit 4 pixels lower
        // than the black even ones, each 4 pixels further right.
        for (int i = 0; i < 4; ++i)
            paint.Box(at + up * (std::max(2.6f * m, 16.0f) - 4.0f * static_cast<float>(i % 2)) +
                          right * (4.0f + 4.0f * static_cast<float>(i)),
                      2.5f, i % 2 ? Colour(1, 1, 1, alpha) : Colour(0, 0, 0, alpha));
    } else if (name == "CheckPoint") {
        post(2.5f, Colour(0.2f, 0.6f, 1.0f, alpha));
        paint.Diamond(at + up * std::max(2.5f * m, 14.0f), 6.0f, Colour(0.2f, 0.6f, 1.0f, alpha));
    } else {
        // Signs, fences and names without a template share the brown box; only a rock is grey.
        const Colour decor =
            name == "Rock" ? Colour(0.55f, 0.55f, 0.55f, alpha) : Colour(0.6f, 0.4f, 0.2f, alpha);
        paint.Box(at + up * 5.0f, 5.0f, decor);
    }
    // This dot sits on the exact stored position, whatever the marker above it looks like.
    paint.Box(at, selected ? 4.5f : 3.0f, edge);
    const bool roomy = m >= 8.0f; // zoomed out, labels would pile up
    if (alpha >= 1.0f && (roomy || selected))
        paint.Text(ObjectLabel(name), at + glm::vec2(8.0f, -18.0f), 12, selected ? kSelected : kText);
}

void DrawBridges(Painter& paint, const EditorSession& s) {
    const EditorView& view = s.view;
    for (std::size_t b = 0; b < s.level.data.Bridges.size(); ++b) {
        const BridgePoint& bridge = s.level.data.Bridges[b];
        const bool selected = s.selected.kind == ItemKind::Bridge && s.selected.index == b;
        const glm::vec2 p0 = BridgePartWorld(bridge, BridgePart::End1),
                        p3 = BridgePartWorld(bridge, BridgePart::End2);
        // The curve leaves End1 towards Handle2 and reaches End2 from Handle1, because each handle
        // is stored relative to that end. Swapping the two would cross the curve's control points.
        const glm::vec2 p1 = BridgePartWorld(bridge, BridgePart::Handle2),
                        p2 = BridgePartWorld(bridge, BridgePart::Handle1);
        glm::vec2 previous = view.ToScreen(p0);
        for (int i = 1; i <= 24; ++i) {
            const float t = static_cast<float>(i) / 24.0f, u = 1.0f - t;
            // The cubic Bézier formula: at t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8. At
            // t = 0 and t = 1 the curve meets the ends exactly.
            const glm::vec2 p = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
            const glm::vec2 here = view.ToScreen(p);
            // The deck is drawn 0.25 m thick, but at least 4 pixels, so it stays visible when
            // zoomed out.
            paint.Line(previous, here, std::max(0.25f * view.pixelsPerMetre, 4.0f),
                       selected ? kSelected : kBridge);
            previous = here;
        }
        // An end lights up only when it is the selected part; with the whole bridge selected, the
        // curve alone changes colour.
        for (const BridgePart end : {BridgePart::End1, BridgePart::End2})
            paint.Disc(view.ToScreen(BridgePartWorld(bridge, end)), 5.0f,
                       selected && s.selected.part == end ? kSelected : kBridge);
        paint.Line(view.ToScreen(p0), view.ToScreen(p1), 1.5f, kHandle);
        paint.Line(view.ToScreen(p3), view.ToScreen(p2), 1.5f, kHandle);
        for (const BridgePart handle : {BridgePart::Handle1, BridgePart::Handle2})
            paint.Disc(view.ToScreen(BridgePartWorld(bridge, handle)), 4.0f,
                       selected && s.selected.part == handle ? kSelected : kHandle);
    }
}

void DrawFoliage(Painter& paint, const EditorSession& s) {
    const EditorView& view = s.view;
    for (std::size_t f = 0; f < s.level.data.foliagePos.size() && f < 3; ++f)
        for (std::size_t i = 0; i < s.level.data.foliagePos[f].Position.size(); ++i) {
            const glm::vec3 p = s.level.data.foliagePos[f].Position[i];
            const bool selected =
                s.selected.kind == ItemKind::Foliage && s.selected.index == f && s.selected.sub == i;
            // The radius is in metres with a floor of 2.5 pixels: 0.2 m at 5 pixels per metre
            // would be 1 pixel. Eight sides keep the vertex count low where there are many plants.
            paint.Disc(view.ToScreen({p.x, p.y}), std::max(kFoliageRadius[f] * view.pixelsPerMetre, 2.5f),
                       selected ? kSelected : kFoliage[f], 8);
        }
}

void DrawMarks(Painter& paint, const EditorSession& s) {
    const EditorView& view = s.view;
    for (const LevelProblem& problem : s.problems) {
        // Problems of the level as a whole have no place, so they get no mark here.
        if (!problem.where) continue;
        const glm::vec2 at = view.ToScreen(*problem.where);
        paint.Ring(at, 14.0f, 3.0f, kProblem);
        paint.Text(problem.message, at + glm::vec2(18.0f, 6.0f), 13, kProblem);
    }
    if (!s.check) return;
    // Crashes at one place get one mark: the first one's words and how often it happened there.
    std::vector<std::pair<const CheckPlace*, int>> marks;
    // The marks point into the check's own list, which stays unchanged while this function runs.
    for (const CheckPlace& place : s.check->places) {
        if (!place.where) continue;
        // Places within 20 screen pixels of a mark's first place join it, so zooming in can split
        // one mark into several. Measuring from the first place keeps a chain of near neighbours
        // from dragging the mark along.
        auto same = std::find_if(marks.begin(), marks.end(), [&](const auto& mark) {
            return glm::length(view.ToScreen(*mark.first->where) - view.ToScreen(*place.where)) < 20.0f;
        });
        if (same != marks.end())
            ++same->second;
        else
            marks.push_back({&place, 1});
    }
    for (const auto& [place, count] : marks) {
        const glm::vec2 at = view.ToScreen(*place->where);
        paint.Line(at + glm::vec2(-10, -10), at + glm::vec2(10, 10), 4.0f, kProblem);
        paint.Line(at + glm::vec2(-10, 10), at + glm::vec2(10, -10), 4.0f, kProblem);
        std::string_view text = place->text;
        // The prefix is exactly 14 characters long, including the space at its end.
        if (text.starts_with("not finished: ")) text.remove_prefix(14);
        // Keeps the words before the next colon and space: "not finished: a crash: more" becomes
        // "a crash". If there is none, `find` returns npos and the whole text stays.
        const std::string what(text.substr(0, text.find(": ")));
        paint.Text(count > 1 ? fmt::format(fmt::runtime(tf::Tr("{0} ({1} times here)")), what, count) : what,
                   at + glm::vec2(14.0f, 12.0f), 13, kText);
    }
}

void DrawPlacement(Painter& paint, const EditorSession& s) {
    // Nothing is previewed while the pointer has no place on the map or the tool is the selecting
    // one.
    if (!s.cursor || s.tool == Tool::Select) return;
    const glm::vec2 at = s.view.ToScreen(*s.cursor);
    if (s.tool == Tool::PlaceObject) {
        // A temporary object that exists only for this drawing; the level itself is not touched.
        SplinePoint ghost;
        ghost.Name = s.toolObject;
        ghost.Position = {s.cursor->x, s.cursor->y, 0.0f};
        DrawObject(paint, s, ghost, false, 0.55f);
    } else {
        paint.Ring(at, 8.0f, 2.0f, kSelected);
    }
}

} // namespace

void MapOverlay::Awake() {
    Graphic::Awake();
    // Keeps the overlay, which lies over the map, from being a target for the UI's pointer tests.
    raycastTarget = false;
    font = tf::Font::Default(false);
}

// Rebuilds the whole drawing from the session on each call and keeps nothing from one to the next.
// Without a session or a font it adds nothing to the mesh.
void MapOverlay::Populate(tf::UiMeshBuilder& mesh, const tf::UiDrawContext&) {
    if (!session || !font) return;
    Painter paint(*font);
    DrawGrid(paint, *session);
    DrawShapes(paint, *session);
    DrawFoliage(paint, *session);
    DrawBridges(paint, *session);
    // Objects come after ground, foliage and bridges so that their markers are not covered by
    // them; problem marks and the preview follow on top.
    for (std::size_t o = 0; o < session->level.data.Objects.size(); ++o)
        DrawObject(paint, *session, session->level.data.Objects[o],
                   session->selected.kind == ItemKind::Object && session->selected.index == o, 1.0f);
    DrawMarks(paint, *session);
    DrawPlacement(paint, *session);
    paint.Flush(mesh);
}

} // namespace Pellam
