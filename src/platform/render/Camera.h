#pragma once
// Camera: a view of the scene drawn by the Renderer each frame while the camera is enabled.
// It looks along its transform's forward (+z) with up +y and x to the right of the picture.
// Cameras draw in increasing `depth`; each draws the renderers whose object layer is in its mask.

#include "engine/Component.h"
#include "render/RenderTarget.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

namespace tf {

enum class Projection { Perspective, Orthographic };
enum class ClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;     ///< vertical, degrees (perspective)
    float orthographicSize = 5.0f; ///< half the view height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0;                             ///< draw order among cameras, lower first
    std::uint32_t cullingMask = 0xffffffffu;     ///< bit n set: objects on layer n are drawn
    glm::vec4 rect{0, 0, 1, 1};                  ///< viewport x, y, width, height as fractions of the target
    std::shared_ptr<RenderTarget> targetTexture; ///< nullptr: the window

    /// Pixel size of the whole target (the window's size from AppInfo, or the render target).
    glm::ivec2 TargetSize() const;
    /// Viewport in target pixels: x, y, width, height (at least 1x1).
    glm::ivec4 PixelRect() const;
    float Aspect() const;

    /// World to view space; view space looks along -z as OpenGL expects.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
    glm::mat4 ProjectionMatrix(float aspect) const;

    /// World point to target pixels (origin bottom-left); z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// Target pixels plus a distance in front of the camera to a world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask & (1u << static_cast<unsigned>(layer))) != 0;
    }
};

/// The rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

} // namespace tf
