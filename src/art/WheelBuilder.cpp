/*
 * Builds a wheel as one mesh: a tyre with optional tread blocks, then a rim, a hub and one of
 * three fillings. AddTyre and AddRim each derive their radii from kWheelRadius and must agree on
 * how far knobs push the tyre inwards, or a gap opens between tyre and rim.
 */
#include "art/WheelBuilder.h"

#include "engine/SceneObject.h"
#include "render/MeshRenderer.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

namespace Pellam {
namespace {

constexpr float kKnobHeight = 0.02f;

glm::vec3 Polar(float radius, float angle, float z = 0) {
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

// The count must not be zero; callers meet this by calling it only inside loops over that count.
float Step(int count) {
    return glm::two_pi<float>() / static_cast<float>(count);
}

void AddTyre(MeshBuilder& mesh, const WheelArt& art) {
    // Knobs stay within the nominal radius, so the tyre shrinks to 0.304 to let them stand out by
    // 0.016.
    const float outer = art.knobs > 0 ? kWheelRadius - kKnobHeight * 0.8f : kWheelRadius;
    const float minor = art.tyreDepth * 0.5f;
    const glm::mat4 widen = glm::scale(glm::mat4(1.0f), {1, 1, art.tyreWidth / art.tyreDepth});
    mesh.AddTorus(widen, outer - minor, minor, 20, 6, art.tyre);
    for (int i = 0; i < art.knobs; ++i) {
        const float angle = Step(art.knobs) * static_cast<float>(i);
        const float z = (i % 2 == 0 ? 1.0f : -1.0f) * art.tyreWidth * 0.16f;
        // The centre is at 0.302 and the block is 0.036 deep, so it reaches from 0.284, sunk into
        // the tyre, to exactly 0.32. The rotation follows the translation so that the block turns
        // about its own centre.
        glm::mat4 xf = glm::translate(glm::mat4(1.0f), Polar(kWheelRadius - kKnobHeight * 0.9f, angle, z));
        xf = glm::rotate(xf, angle, glm::vec3(0, 0, 1));
        mesh.AddBox(xf, {kKnobHeight * 1.8f, 0.035f, art.tyreWidth * 0.62f},
                    art.tyre * glm::vec4(0.8f, 0.8f, 0.8f, 1));
    }
}

void AddRim(MeshBuilder& mesh, const WheelArt& art, float rim) {
    const glm::mat4 flat = glm::scale(glm::mat4(1.0f), {1, 1, 1.6f});
    mesh.AddTorus(flat, rim, 0.014f, 20, 4, art.rim);
    mesh.AddCylinder({0, 0, -0.065f}, {0, 0, 0.065f}, 0.045f, -1, 8, art.hub);
    switch (art.rimStyle) {
    case RimStyle::Spokes:
        for (int i = 0; i < art.spokes; ++i) {
            const float angle = Step(art.spokes) * static_cast<float>(i);
            const float z = i % 2 == 0 ? 0.045f : -0.045f;
            // Starts at 0.035, inside the hub's radius of 0.045, so the inner end is hidden.
            // Alternate spokes start on opposite sides and lean in towards the middle plane.
            mesh.AddCylinder(Polar(0.035f, angle, z), Polar(rim - 0.005f, angle + 0.12f, z * 0.2f), 0.006f,
                             -1, 4, art.spoke);
        }
        break;
    case RimStyle::Disc:
        mesh.AddCylinder({0, 0, -0.022f}, {0, 0, 0.022f}, rim - 0.004f, -1, 20, art.rim);
        for (int i = 0; i < art.spokes; ++i) {
            const float angle = Step(art.spokes) * static_cast<float>(i);
            // Here the spoke count sets the number of studs, each standing 0.004 out of both disc
            // faces.
            mesh.AddCylinder(Polar(rim * 0.62f, angle, -0.026f), Polar(rim * 0.62f, angle, 0.026f), 0.022f,
                             -1, 6, art.spoke);
        }
        break;
    case RimStyle::Star:
        for (int i = 0; i < art.spokes; ++i) {
            const float angle = Step(art.spokes) * static_cast<float>(i);
            glm::mat4 xf = glm::translate(glm::mat4(1.0f), Polar(rim * 0.5f, angle));
            xf = glm::rotate(xf, angle, glm::vec3(0, 0, 1));
            mesh.AddBox(xf, {rim * 0.95f, 0.035f, 0.04f}, art.spoke);
        }
        break;
    }
}

} // namespace

tf::Mesh BuildWheelMesh(const WheelArt& art) {
    MeshBuilder mesh;
    AddTyre(mesh, art);
    // With the default depth and no knobs this is 0.234, just outside the tyre's inner edge at
    // 0.23, so the two overlap.
    AddRim(mesh, art, kWheelRadius - art.tyreDepth - (art.knobs > 0 ? kKnobHeight * 0.8f : 0) + 0.004f);
    return mesh.Take();
}

void BuildWheel(tf::SceneObject& root, const WheelArt& art) {
    root.AddComponent<tf::MeshRenderer>(std::make_shared<const tf::Mesh>(BuildWheelMesh(art)),
                                        tf::Material{});
}

} // namespace Pellam
