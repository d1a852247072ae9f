/*
 * Rebuilds one closed chain collider per outline ring, each on its own child object. The old ones
 * are removed before the terrain is looked up, so a call without a TerrainKit still clears them.
 */
#include "kits/terrain/TerrainColliderGenerator.h"

#include "engine/Engine.h"
#include "kits/terrain/TerrainKit.h"
#include "physics/Collider2D.h"

#include <fmt/format.h>

namespace tf {

void TerrainColliderGenerator::Generate() {
    for (Collider2D* old : colliders) {
        old->gameObject().SetActive(false); // off the world now; the objects go at the end of the frame
        engine().Destroy(old->gameObject());
    }
    // Must come before the early return, or the next call would destroy the same objects again.
    colliders.clear();
    auto* terrain = gameObject().GetComponent<TerrainKit>();
    if (!terrain) return;
    const std::vector<Polygon2D>& outline = terrain->Outline();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        SceneObject& object = engine().CreateObject(fmt::format("Ground {}", i), &gameObject());
        object.layer = layer;
        Collider2DDef def;
        def.shape = ChainShape2D{outline[i], true};
        def.friction = friction;
        colliders.push_back(&object.AddComponent<Collider2D>(std::move(def)));
    }
}

} // namespace tf
