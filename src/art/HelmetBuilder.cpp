/*
 * Turns one helmet description into a single vertex-coloured mesh and hangs it on a scene object.
 * BuildHelmetMesh collects shell, optional stripe, face and extra parts in one MeshBuilder, and
 * BuildHelmet gives the result to one renderer.
 */
#include "art/HelmetBuilder.h"

#include "engine/SceneObject.h"
#include "render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

namespace Pellam {
namespace {

// The part turns about its own centre before it is moved. A positive angle lifts the +x end, so
// the peak at -14 dips towards the front.
glm::mat4 Place(glm::vec3 at, float degrees = 0) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(degrees), glm::vec3(0, 0, 1));
}

// These positions are fixed in the head's frame and do not follow the shell's size or centre.
void AddFace(MeshBuilder& mesh, const HelmetArt& art) {
    switch (art.style) {
    case HelmetStyle::Full:
        mesh.AddBox(Place({0.125f, 0.02f, 0}, -8), {0.07f, 0.095f, 0.23f}, art.visor);
        mesh.AddBox(Place({0.115f, -0.085f, 0}, 12), {0.11f, 0.07f, 0.21f}, art.shell);
        break;
    case HelmetStyle::Motocross: {
        mesh.AddBox(Place({0.13f, 0.03f, 0}), {0.06f, 0.07f, 0.24f}, art.visor);      // goggles
        mesh.AddBox(Place({0.115f, 0.125f, 0}, -14), {0.2f, 0.022f, 0.2f}, art.trim); // peak
        const glm::vec2 chin[] = {
            {0.06f, -0.05f}, {0.2f, -0.06f}, {0.21f, -0.1f}, {0.12f, -0.15f}, {0.04f, -0.13f}};
        mesh.AddPrism(glm::mat4(1.0f), chin, 0.17f, art.shell);
        break;
    }
    case HelmetStyle::Open:
        mesh.AddBox(Place({0.11f, 0.105f, 0}, -10), {0.12f, 0.02f, 0.2f}, art.trim);   // short peak
        mesh.AddBox(Place({0.06f, 0.075f, 0}, -30), {0.05f, 0.04f, 0.25f}, art.visor); // goggles pushed up
        break;
    }
}

} // namespace

tf::Mesh BuildHelmetMesh(const HelmetArt& art) {
    MeshBuilder mesh;
    // An open helmet leaves the face bare: its shell sits higher and further back.
    const bool open = art.style == HelmetStyle::Open;
    const glm::vec3 centre = open ? glm::vec3(-0.02f, 0.02f, 0) : glm::vec3(-0.01f, 0.012f, 0);
    const glm::vec3 size = open ? glm::vec3(0.31f, 0.3f, 0.3f) : glm::vec3(0.33f, 0.31f, 0.3f);
    // AddSphere makes a radius of 1, so the full extents are halved. The smallest half extent is
    // 0.15 and flat facets cut inside it, which eats into the margin over kHelmetHeadRoom.
    mesh.AddSphere(glm::scale(glm::translate(glm::mat4(1.0f), centre), size * 0.5f), 10, 5, art.shell);
    if (art.stripe) {
        // A band over the crown from front to back.
        glm::mat4 band = glm::translate(glm::mat4(1.0f), centre);
        // 0.52 against the shell's 0.5 makes the band stand proud: 0.1716 against 0.165 at the
        // front of a full helmet.
        band = glm::scale(band, glm::vec3(size.x, size.y, 0.07f) * 0.52f);
        mesh.AddSphere(band, 10, 5, art.trim);
    }
    AddFace(mesh, art);
    for (const PartDef& part : art.extras)
        AddPart(mesh, part);
    return mesh.Take();
}

void BuildHelmet(tf::SceneObject& root, const HelmetArt& art) {
    root.AddComponent<tf::MeshRenderer>(std::make_shared<const tf::Mesh>(BuildHelmetMesh(art)),
                                        tf::Material{});
}

} // namespace Pellam
