/*
 * Maps between world space, view space and target pixels for one camera, and builds its matrices.
 * TargetSize feeds PixelRect, which feeds Aspect and through it the default projection, so a
 * change of target or rect reaches both point conversions without cached state. The two
 * conversions undo each other and must use the same pixel mapping.
 */
#include "render/Camera.h"

#include "engine/Engine.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace tf {

glm::ivec2 Camera::TargetSize() const {
    if (targetTexture) return {targetTexture->width(), targetTexture->height()};
    const AppInfo& app = engine().app();
    return {std::max(app.screenWidth, 1), std::max(app.screenHeight, 1)};
}

glm::ivec4 Camera::PixelRect() const {
    const glm::vec2 size = TargetSize();
    const glm::ivec2 low = glm::round(glm::vec2(rect.x, rect.y) * size);
    // The extent is clamped after rounding, so Aspect never divides by zero: 0.001 of 300 pixels
    // rounds to 0 and becomes 1.
    const glm::ivec2 extent =
        glm::max(glm::ivec2(glm::round(glm::vec2(rect.z, rect.w) * size)), glm::ivec2(1));
    return {low, extent};
}

float Camera::Aspect() const {
    const glm::ivec4 pixels = PixelRect();
    return static_cast<float>(pixels.z) / static_cast<float>(pixels.w);
}

glm::mat4 Camera::ViewMatrix() const {
    // Rigid part of the world matrix only: a scaled camera object must not squash the view.
    const Transform& t = transform();
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Mirroring z turns "looking along +z" into OpenGL's "looking along -z" with x still to the right.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (projection == Projection::Orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // In perspective, w is 0 for a point in the camera's own plane; it maps to the viewport's
    // centre instead of dividing by zero.
    const glm::vec2 ndc = clip.w != 0 ? glm::vec2(clip) / clip.w : glm::vec2(0);
    const glm::vec4 pixels = PixelRect();
    const glm::vec2 screen =
        glm::vec2(pixels.x, pixels.y) + (ndc * 0.5f + 0.5f) * glm::vec2(pixels.z, pixels.w);
    return {screen, -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec4 pixels = PixelRect();
    const glm::vec2 ndc =
        (glm::vec2(screen) - glm::vec2(pixels.x, pixels.y)) / glm::vec2(pixels.z, pixels.w) * 2.0f - 1.0f;
    const glm::mat4 inverseProjection = glm::inverse(ProjectionMatrix());
    // Any point on the pixel's ray, then scaled to the wanted distance in front of the camera.
    glm::vec4 view = inverseProjection * glm::vec4(ndc, -1.0f, 1.0f);
    view /= view.w;
    if (projection == Projection::Orthographic) {
        view.z = -screen.z;
    } else {
        // Scaling along the ray moves the point to the wanted depth: from view z -0.3 with
        // screen.z 6, the factor is 20 and z becomes -6.
        view = glm::vec4(glm::vec3(view) * (screen.z / -view.z), 1.0f);
    }
    return glm::vec3(glm::inverse(ViewMatrix()) * view);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // When up is parallel to forward the cross product vanishes, so another axis gives the right
    // vector: y, or x if forward is itself nearly along y.
    if (glm::dot(r, r) < 1e-8f)
        r = glm::cross(glm::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    r = glm::normalize(r);
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}

} // namespace tf
