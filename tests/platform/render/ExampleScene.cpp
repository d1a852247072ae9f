/*
 * Builds the scene the screenshot tests draw, along with the image and overlay helpers it is made
 * from. The camera, cube and sprite are created in the engine, and ExampleScene keeps only plain
 * pointers to them, while it owns the overlay list and shares the two-tone image. The sprite and
 * the overlay's square use the same image, so it lives until both of them and the scene let go of
 * it.
 */
#include "ExampleScene.h"

#include "render/MeshRenderer.h"
#include "render/SpriteRenderer.h"

namespace tf::test {

std::shared_ptr<ImageData> TwoToneImage(int width, int height, glm::u8vec4 below, glm::u8vec4 above) {
    auto image = std::make_shared<ImageData>();
    image->width = width;
    image->height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // For an odd height the middle row counts as above: 5 rows give 2 below and 3 above.
            const glm::u8vec4 c = y < height / 2 ? below : above; // rows run bottom to top
            image->rgba.insert(image->rgba.end(), {c.r, c.g, c.b, c.a});
        }
    image->version = 1;
    return image;
}

void AddOverlayQuad(DrawList2D& list, glm::vec4 rect, glm::u8vec4 color,
                    std::shared_ptr<const ImageData> texture, glm::vec4 clip) {
    // Indices count from the start of the whole list, so both sizes are taken before anything is
    // appended; a second quad gets base 4 and first 6.
    const auto base = static_cast<std::uint32_t>(list.vertices.size());
    const auto first = static_cast<std::uint32_t>(list.indices.size());
    const glm::vec2 low{rect.x, rect.y};
    const glm::vec2 high = low + glm::vec2(rect.z, rect.w);
    list.vertices.push_back({low, {0, 0}, color});
    list.vertices.push_back({{low.x, high.y}, {0, 1}, color});
    list.vertices.push_back({high, {1, 1}, color});
    list.vertices.push_back({{high.x, low.y}, {1, 0}, color});
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    list.commands.push_back({std::move(texture), clip, first, 6});
}

std::unique_ptr<ExampleScene> BuildExampleScene(Engine& engine) {
    auto scene = std::make_unique<ExampleScene>();
    SceneObject& eye = engine.CreateObject("Main Camera");
    eye.transform().localPosition = {0, 0, -6};
    scene->camera = &eye.AddComponent<Camera>();
    scene->camera->backgroundColor = ExampleScene::kBackground;

    SceneObject& cube = engine.CreateObject("Cube");
    cube.transform().localPosition = {-1.8f, 0, 0};
    cube.transform().SetLocalEulerAngles({-25, 35, 0}); // top, front and right faces in view
    Material red;
    red.color = ExampleScene::kCube;
    cube.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Cube(1.8f)), red);
    scene->cube = &cube;

    SceneObject& sprite = engine.CreateObject("Sprite");
    sprite.transform().localPosition = {1.8f, 0, 0};
    scene->spriteImage = TwoToneImage(64, 64, ExampleScene::kGreen, ExampleScene::kMagenta);
    auto& spriteRenderer = sprite.AddComponent<SpriteRenderer>();
    spriteRenderer.sprite.texture = scene->spriteImage;
    spriteRenderer.sprite.pixelsPerUnit = 32; // 2 x 2 units
    scene->sprite = &sprite;

    DrawList2D& overlay = scene->overlay;
    // Copied once, so a later change of the window size does not reach this overlay.
    overlay.screenSize = {static_cast<float>(engine.app().screenWidth),
                          static_cast<float>(engine.app().screenHeight)};
    AddOverlayQuad(overlay, {40, 40, 200, 100}, ExampleScene::kYellow, nullptr, ExampleScene::kBarClip);
    // The clip is left at zeros, which shows the whole square.
    AddOverlayQuad(overlay, ExampleScene::kOverlayImage, {255, 255, 255, 255}, scene->spriteImage);
    return scene;
}

} // namespace tf::test
