#include "kits/geometry/EarClipper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tf {
namespace {

struct Node {
    glm::vec2 p;
    std::uint32_t vertex; ///< index in the output vertices; bridge copies share their original's
    std::size_t prev = 0, next = 0;
};

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

class Clipper {
public:
    explicit Clipper(Triangles2D& out) : out(out) {}

    std::size_t AddRing(const Polygon2D& ring, bool counterClockwise) {
        Polygon2D points = ring;
        if ((SignedArea(points) > 0) != counterClockwise) std::reverse(points.begin(), points.end());
        const std::size_t first = nodes.size();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto vertex = static_cast<std::uint32_t>(out.vertices.size());
            out.vertices.push_back(points[i]);
            nodes.push_back({points[i], vertex, first + (i + points.size() - 1) % points.size(),
                             first + (i + 1) % points.size()});
        }
        return first;
    }

    void Bridge(std::size_t ring, std::size_t hole);
    void Clip(std::size_t start, std::size_t count);

private:
    std::size_t Rightmost(std::size_t start) const;
    std::size_t Visible(std::size_t ring, glm::vec2 m) const;
    bool OpensToward(std::size_t i, glm::vec2 m) const;
    bool IsEar(std::size_t i, std::size_t start, std::size_t count) const;
    float Corner(std::size_t i) const;
    void Remove(std::size_t i) {
        nodes[nodes[i].prev].next = nodes[i].next;
        nodes[nodes[i].next].prev = nodes[i].prev;
    }
    void Emit(std::size_t i) {
        out.indices.insert(out.indices.end(),
                           {nodes[nodes[i].prev].vertex, nodes[i].vertex, nodes[nodes[i].next].vertex});
    }

    Triangles2D& out;
    std::vector<Node> nodes;
};

std::size_t Clipper::Rightmost(std::size_t start) const {
    std::size_t best = start;
    for (std::size_t i = nodes[start].next; i != start; i = nodes[i].next)
        if (nodes[i].p.x > nodes[best].p.x) best = i;
    return best;
}

/// A ring node that the hole point `m` sees along the ray to +x (Eberly's bridge search).
std::size_t Clipper::Visible(std::size_t ring, glm::vec2 m) const {
    float nearest = std::numeric_limits<float>::infinity();
    std::size_t candidate = ring;
    std::size_t i = ring;
    do {
        const glm::vec2 a = nodes[i].p, b = nodes[nodes[i].next].p;
        if ((a.y <= m.y && b.y >= m.y) || (b.y <= m.y && a.y >= m.y)) {
            const float x = a.y == b.y ? std::max(a.x, b.x) : a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x >= m.x && x - m.x < nearest) {
                nearest = x - m.x;
                candidate = a.x > b.x ? i : nodes[i].next;
            }
        }
        i = nodes[i].next;
    } while (i != ring);
    if (!std::isfinite(nearest)) return candidate;
    // A reflex point inside the triangle (m, hit, candidate) would block the bridge; take the one
    // closest in angle to the ray instead.
    const glm::vec2 hit{m.x + nearest, m.y};
    const glm::vec2 p = nodes[candidate].p;
    float bestSlope = std::numeric_limits<float>::infinity();
    i = ring;
    do {
        const glm::vec2 q = nodes[i].p;
        const bool reflex = Cross(nodes[nodes[i].prev].p, q, nodes[nodes[i].next].p) <= 0;
        if (i != candidate && reflex && q.x >= m.x &&
            (InTriangle(q, m, hit, p) || InTriangle(q, m, p, hit))) {
            const float slope = std::abs(q.y - m.y) / std::max(q.x - m.x, 1e-9f);
            if (slope < bestSlope) {
                bestSlope = slope;
                candidate = i;
            }
        }
        i = nodes[i].next;
    } while (i != ring);
    // After earlier bridges a point can be in the ring twice; splice into the copy whose corner
    // opens toward m, or the new bridge would cross the old one.
    i = ring;
    do {
        if (nodes[i].p == nodes[candidate].p && OpensToward(i, m)) return i;
        i = nodes[i].next;
    } while (i != ring);
    return candidate;
}

bool Clipper::OpensToward(std::size_t i, glm::vec2 m) const {
    const glm::vec2 a = nodes[nodes[i].prev].p, p = nodes[i].p, c = nodes[nodes[i].next].p;
    if (Cross(a, p, c) > 0) return Cross(a, p, m) >= 0 && Cross(p, c, m) >= 0;
    return Cross(a, p, m) >= 0 || Cross(p, c, m) >= 0;
}

void Clipper::Bridge(std::size_t ring, std::size_t hole) {
    const std::size_t m = Rightmost(hole);
    const std::size_t p = Visible(ring, nodes[m].p);
    // ring: ... p -> m -> (around the hole) -> m' -> p' -> ...
    const std::size_t m2 = nodes.size();
    nodes.push_back(nodes[m]);
    const std::size_t p2 = nodes.size();
    nodes.push_back(nodes[p]);
    const std::size_t afterP = nodes[p].next;
    const std::size_t beforeM = nodes[m].prev;
    nodes[p].next = m;
    nodes[m].prev = p;
    nodes[beforeM].next = m2;
    nodes[m2].prev = beforeM;
    nodes[m2].next = p2;
    nodes[p2].prev = m2;
    nodes[p2].next = afterP;
    nodes[afterP].prev = p2;
}

bool Clipper::IsEar(std::size_t i, std::size_t start, std::size_t count) const {
    const glm::vec2 a = nodes[nodes[i].prev].p, b = nodes[i].p, c = nodes[nodes[i].next].p;
    if (Cross(a, b, c) <= 0) return false;
    std::size_t j = start;
    for (std::size_t k = 0; k < count; ++k, j = nodes[j].next) {
        const glm::vec2 q = nodes[j].p;
        if (q == a || q == b || q == c) continue; // the ear's corners and their bridge copies
        if (InTriangle(q, a, b, c)) return false;
    }
    return true;
}

float Clipper::Corner(std::size_t i) const {
    return Cross(nodes[nodes[i].prev].p, nodes[i].p, nodes[nodes[i].next].p);
}

void Clipper::Clip(std::size_t i, std::size_t count) {
    std::size_t sinceEar = 0;
    while (count > 3) {
        const std::size_t next = nodes[i].next;
        if (Corner(i) == 0) { // a straight or doubled-back point covers no area
            Remove(i);
        } else if (IsEar(i, next, count)) {
            Emit(i);
            Remove(i);
        } else if (sinceEar < count) {
            i = next;
            ++sinceEar;
            continue;
        } else if (Corner(i) > 0) {
            Emit(i); // a whole lap without an ear: degenerate input, cut a convex corner to progress
            Remove(i);
        } else if (sinceEar < 3 * count) {
            i = next; // keep looking for a convex corner
            ++sinceEar;
            continue;
        } else {
            return; // nothing convex is left: the rest has no area
        }
        --count;
        sinceEar = 0;
        i = next;
    }
    if (count == 3 && Corner(i) > 0) Emit(i);
}

} // namespace

void EarClip(const Polygon2D& outer, std::span<const Polygon2D> holes, Triangles2D& out) {
    if (outer.size() < 3) return;
    Clipper clipper(out);
    const std::size_t ring = clipper.AddRing(outer, true);
    std::size_t count = outer.size();
    // Rightmost holes first, so each bridge only crosses the outer ring and holes already joined.
    std::vector<const Polygon2D*> order;
    for (const Polygon2D& hole : holes)
        if (hole.size() >= 3) order.push_back(&hole);
    auto maxX = [](const Polygon2D* h) {
        return std::max_element(h->begin(), h->end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; })->x;
    };
    std::sort(order.begin(), order.end(),
              [&](const Polygon2D* a, const Polygon2D* b) { return maxX(a) > maxX(b); });
    for (const Polygon2D* hole : order) {
        clipper.Bridge(ring, clipper.AddRing(*hole, false));
        count += hole->size() + 2;
    }
    clipper.Clip(ring, count);
}

} // namespace tf
