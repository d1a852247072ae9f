/*
 * Builds a fixed scene through the engine and moves it one step at a time. BuildRaceScene creates
 * the objects and keeps raw pointers to the camera and the bike parts, which Advance then places
 * from the running distance. Ground is the shared height function: terrain, foliage, parts and
 * camera all read it, so they stay in line with each other. No random numbers are drawn here, so
 * the same steps give the same positions.
 */
#include "RaceScene.h"

#include "render/MeshRenderer.h"
#include "art/ParticlePresets.h"
#include "render/SpriteRenderer.h"

#include <cmath>

namespace tf::bench {

namespace {

std::shared_ptr<ImageData> Checker(int size, glm::u8vec4 a, glm::u8vec4 b) {
    auto image = std::make_shared<ImageData>();
    image->width = image->height = size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer division groups pixels into blocks of 8: at x 8, y 0 the sum is 1 and a is
            // used, while the block at the origin gets b.
            const glm::u8vec4 c = ((x / 8 + y / 8) % 2) ? a : b;
            image->rgba.insert(image->rgba.end(), {c.r, c.g, c.b, c.a});
        }
    image->version = 1;
    return image;
}

// The two amplitudes add up, so the height stays within plus or minus 2.6.
float Ground(float x) {
    return 2.0f * std::sin(x * 0.05f) + 0.6f * std::sin(x * 0.31f);
}

/// A hilly strip: a top surface and a front face, `segments` long, lit and textured.
std::shared_ptr<Mesh> Terrain(int segments, float length) {
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i <= segments; ++i) {
        const float x = length * static_cast<float>(i) / static_cast<float>(segments);
        const float y = Ground(x);
        // Three vertices per column: foot of the front face, its upper edge, far edge of the top.
        // Both faces share the upper edge, and the index step of 3 below depends on this order.
        for (const glm::vec3& p : {glm::vec3(x, y - 20, -1), glm::vec3(x, y, -1), glm::vec3(x, y, 3)}) {
            mesh->positions.push_back(p);
            mesh->uvs.emplace_back(x * 0.25f, p.y * 0.25f + p.z * 0.25f);
        }
        // The last column only closes the quad before it: 4000 segments need 4001 columns, and
        // indices added from here would point past the end.
        if (i == segments) break;
        const auto b = static_cast<std::uint32_t>(i * 3);
        mesh->indices.insert(mesh->indices.end(), {b, b + 1, b + 4, b, b + 4, b + 3});         // front
        mesh->indices.insert(mesh->indices.end(), {b + 1, b + 2, b + 5, b + 1, b + 5, b + 4}); // top
    }
    mesh->RecalculateNormals();
    return mesh;
}

void BuildOverlay(DrawList2D& list, std::shared_ptr<const ImageData> atlas) {
    list.screenSize = {1280, 720};
    for (int i = 0; i < 300; ++i) {
        const glm::vec2 at{40.0f + static_cast<float>(i % 30) * 40.0f,
                           40.0f + static_cast<float>(i / 30) * 24.0f};
        const auto base = static_cast<std::uint32_t>(list.vertices.size());
        const glm::u8vec4 tint{255, 255, 255, 160};
        list.vertices.push_back({at, {0, 0}, tint});
        list.vertices.push_back({at + glm::vec2(0, 20), {0, 1}, tint});
        list.vertices.push_back({at + glm::vec2(36, 20), {1, 1}, tint});
        list.vertices.push_back({at + glm::vec2(36, 0), {1, 0}, tint});
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Ten commands of 180 indices cover the 1800 of the 300 quads, one row of 30 each. The texture
    // alternates, so neighbouring commands always differ.
    for (std::uint32_t c = 0; c < 10; ++c)
        list.commands.push_back({c % 2 ? atlas : nullptr, {0, 0, c % 3 ? 0.0f : 1280.0f, 600}, c * 180, 180});
}

} // namespace

void RaceScene::Advance(float dt) {
    distance += 12.0f * dt;
    for (std::size_t i = 0; i < bikeParts.size(); ++i) {
        // Parts form a grid six wide and 0.3 apart: part 8 is column 2, row 1, so it sits 0.6
        // ahead of distance and 0.9 above the ground at its own x.
        const float x = distance + static_cast<float>(i % 6) * 0.3f;
        bikeParts[i]->transform().localPosition = {x, Ground(x) + 0.6f + static_cast<float>(i / 6) * 0.3f, 0};
        bikeParts[i]->transform().SetLocalEulerAngles({0, 0, distance * 40.0f + static_cast<float>(i)});
    }
    camera->transform().localPosition = {distance + 4, Ground(distance) + 3, -14};
}

std::unique_ptr<RaceScene> BuildRaceScene(Engine& engine) {
    auto scene = std::make_unique<RaceScene>();
    SceneObject& eye = engine.CreateObject("RaceCamera");
    scene->camera = &eye.AddComponent<Camera>();
    scene->camera->fieldOfView = 50;

    Material ground;
    ground.texture = Checker(64, {120, 170, 80, 255}, {100, 140, 60, 255});
    ground.wrap = TextureWrap::Repeat;
    engine.CreateObject("Terrain").AddComponent<MeshRenderer>(Terrain(4000, 2000), ground);

    Material sky;
    sky.lit = false;
    sky.color = {0.5f, 0.75f, 0.95f, 1};
    sky.renderQueue = RenderQueue::Background;
    // A child of the camera, so the backdrop travels with it.
    SceneObject& backdrop = engine.CreateObject("Sky", &eye);
    backdrop.transform().localPosition = {0, 0, 80};
    backdrop.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Quad({200, 120})), sky);

    const auto leaf = Pellam::ParticlePresets::SoftDot(64);
    for (int i = 0; i < 150; ++i) {
        SceneObject& bush = engine.CreateObject("Foliage");
        const float x = static_cast<float>(i) * 1.7f;
        bush.transform().localPosition = {x, Ground(x) + 0.4f, 1.5f + static_cast<float>(i % 3)};
        auto& s = bush.AddComponent<SpriteRenderer>();
        s.sprite.texture = leaf;
        s.sprite.pixelsPerUnit = 48;
        s.color = {0.3f, 0.6f, 0.25f, 1};
    }
    auto part = std::make_shared<Mesh>(Mesh::Cube(0.3f));
    for (int i = 0; i < 36; ++i) {
        Material paint;
        paint.color = {0.8f, 0.2f + 0.02f * static_cast<float>(i), 0.1f, 1};
        SceneObject& o = engine.CreateObject("BikePart");
        o.AddComponent<MeshRenderer>(part, paint);
        scene->bikeParts.push_back(&o);
    }
    ParticleSystemDef dust = Pellam::ParticlePresets::CrashDust();
    dust.looping = true;
    dust.bursts.clear();
    dust.rateOverTime = 40;
    scene->bikeParts.front()->AddComponent<ParticleSystem>(dust);
    ParticleSystemDef confetti = Pellam::ParticlePresets::WinConfetti();
    confetti.looping = true;
    confetti.duration = 2;
    engine.CreateObject("Confetti", &eye).transform().localPosition = {0, -4, 12};
    // Fetched by name because the reference above was not kept; both strings must match.
    engine.Find("Confetti")->AddComponent<ParticleSystem>(confetti);

    BuildOverlay(scene->overlay, Checker(32, {255, 255, 255, 255}, {200, 200, 255, 255}));
    // A zero step puts parts and camera at their starting places; both must be set by now.
    scene->Advance(0);
    return scene;
}

} // namespace tf::bench
