#pragma once
// The screenshot tests' example scene: a perspective camera, a lit red cube turned to show its top,
// front and right faces, an unlit sprite whose texture is green below and magenta above, and an overlay with
// a clipped yellow bar and a textured square.

#include "engine/Engine.h"
#include "render/Camera.h"
#include "render/DrawList2D.h"

#include <glm/glm.hpp>
#include <memory>

namespace tf::test {

struct ExampleScene {
    static constexpr glm::vec4 kBackground{0.10f, 0.20f, 0.40f, 1.0f};
    static constexpr glm::vec4 kCube{0.90f, 0.15f, 0.10f, 1.0f};
    static constexpr glm::u8vec4 kGreen{30, 200, 60, 255};
    static constexpr glm::u8vec4 kMagenta{220, 40, 200, 255};
    static constexpr glm::u8vec4 kYellow{250, 220, 20, 255};
    static constexpr glm::vec4 kBarClip{40, 40, 100,
                                        100}; ///< the bar spans x 40..240, the clip keeps 40..140
    static constexpr glm::vec4 kOverlayImage{1000, 560, 160, 120};

    Camera* camera = nullptr;
    SceneObject* cube = nullptr;
    SceneObject* sprite = nullptr;
    std::shared_ptr<ImageData> spriteImage;
    DrawList2D overlay;
};

/// Builds the scene in `engine`'s active scene; the overlay is for Renderer::SetOverlay.
std::unique_ptr<ExampleScene> BuildExampleScene(Engine& engine);

/// A `width` x `height` image, `below` in the lower half and `above` in the upper half.
std::shared_ptr<ImageData> TwoToneImage(int width, int height, glm::u8vec4 below, glm::u8vec4 above);

/// Appends a quad to `list` as its own command.
void AddOverlayQuad(DrawList2D& list, glm::vec4 rect, glm::u8vec4 color,
                    std::shared_ptr<const ImageData> texture = {}, glm::vec4 clip = {0, 0, 0, 0});

} // namespace tf::test
