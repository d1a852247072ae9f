#pragma once
// A stand-in for a race frame's load, for measuring: a long lit terrain strip with a repeated
// texture, a sky backdrop, foliage sprites, a bike of moving parts, particles and a busy overlay.

#include "engine/Engine.h"
#include "render/Camera.h"
#include "render/DrawList2D.h"

#include <memory>
#include <vector>

namespace tf::bench {

struct RaceScene {
    Camera* camera = nullptr;
    std::vector<SceneObject*> bikeParts;
    DrawList2D overlay;
    float distance = 0;

    /// Moves the bike and the camera along the track by one frame.
    void Advance(float dt);
};

std::unique_ptr<RaceScene> BuildRaceScene(Engine& engine);

} // namespace tf::bench
