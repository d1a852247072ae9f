/*
 * Renders a picture of one object by fitting a temporary camera around it. RendererBounds merges
 * the world boxes of its meshes and sprites, RenderThumbnail derives distance and clip planes from
 * the sphere around that box, and Renderer::RenderToImage draws only the subject before the camera
 * is discarded.
 */
#include "render/Thumbnail.h"

#include "engine/Engine.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/Renderer.h"
#include "render/SpriteRenderer.h"

#include <array>
#include <cmath>

namespace tf {

namespace {

void Grow(std::optional<std::pair<glm::vec3, glm::vec3>>& box, const glm::mat4& world, glm::vec3 low,
          glm::vec3 high) {
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit picks one axis: corner 5 takes high x, low y, high z. All eight are needed, as
        // a rotation can make any of them the outermost.
        const glm::vec3 local{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                              corner & 4 ? high.z : low.z};
        const glm::vec3 p = glm::vec3(world * glm::vec4(local, 1.0f));
        box = box ? std::pair{glm::min(box->first, p), glm::max(box->second, p)} : std::pair{p, p};
    }
}

} // namespace

std::optional<std::pair<glm::vec3, glm::vec3>> RendererBounds(const SceneObject& root) {
    std::optional<std::pair<glm::vec3, glm::vec3>> box;
    for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>())
        if (r->mesh && !r->mesh->positions.empty())
            Grow(box, r->transform().LocalToWorld(), r->mesh->BoundsMin(), r->mesh->BoundsMax());
    for (const SpriteRenderer* r : root.GetComponentsInChildren<SpriteRenderer>()) {
        const glm::vec2 size = r->Size();
        // A pivot of 0.5 on a size of 2 spans -1 to 1 around the origin.
        const glm::vec2 low = -r->sprite.pivot * size;
        Grow(box, r->transform().LocalToWorld(), glm::vec3(low, 0), glm::vec3(low + size, 0));
    }
    return box;
}

std::optional<ImageData> RenderThumbnail(Renderer& renderer, SceneObject& subject, const ThumbnailDef& def) {
    const auto box = RendererBounds(subject);
    if (!box) return std::nullopt;
    const glm::vec3 centre = (box->first + box->second) * 0.5f;
    // The floor keeps a box shrunk to a point from giving zero distance and equal clip planes.
    const float radius = std::max(glm::length(box->second - box->first) * 0.5f, 1e-3f);
    const float halfFov = glm::radians(def.fieldOfView) * 0.5f;
    // At radius / sin(halfFov) the sphere just touches the edges of the view. Radius 1 at 60
    // degrees gives 2, and padding 1.1 makes it 2.2. The field of view must be above zero.
    const float distance = radius * def.padding / std::sin(halfFov);

    SceneObject& holder = subject.engine().CreateObject("ThumbnailCamera");
    Camera& camera = holder.AddComponent<Camera>();
    camera.fieldOfView = def.fieldOfView;
    // For distance 2.2 and radius 1 the planes are 0.2 and 4.2. A wide view can bring the camera
    // closer than two radii, where the one percent floor keeps the near plane positive.
    camera.nearClipPlane = std::max(distance - radius * 2.0f, distance * 0.01f);
    camera.farClipPlane = distance + radius * 2.0f;
    camera.backgroundColor = def.background;
    // Steps back from the centre against the view direction, which must not be zero for normalize
    // to work.
    holder.transform().SetPosition(centre - glm::normalize(def.viewDirection) * distance);
    holder.transform().SetRotation(LookRotation(def.viewDirection));
    auto image = renderer.RenderToImage(camera, def.size, &subject);
    // Out of every view at once: the destruction itself waits for the end of the frame.
    holder.SetActive(false);
    subject.engine().Destroy(holder);
    return image;
}

} // namespace tf
