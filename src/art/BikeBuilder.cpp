/*
 * Builds a bike's meshes and node tree from its art, and fits a physics rig definition to the same
 * key points. Steering, fork legs and swingarm are generated from those points, then the listed
 * parts are added to the mesh of the node they belong to. Fork and swingarm meshes are relative to
 * their node's origin, so the point subtracted when building a mesh and the point where its node
 * is placed must stay the same.
 */
#include "art/BikeBuilder.h"

#include "art/WheelArt.h"
#include "engine/Engine.h"
#include "kits/bike/BikeRigDef.h"
#include "render/MeshRenderer.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

namespace Pellam {
namespace {

constexpr Rgba kGripColour{0.06f, 0.06f, 0.07f, 1};
constexpr Rgba kClampColour{0.28f, 0.29f, 0.31f, 1};

glm::vec3 At(glm::vec2 p, float z = 0) {
    return {p, z};
}

/// A box whose long axis runs from `a` to `b` in the xy plane, `thickness` across it and `width` in z.
void AddBar(MeshBuilder& mesh, glm::vec3 a, glm::vec3 b, float thickness, float width, Rgba colour) {
    // Length and angle come from x and y alone, so both ends should share one z. The box is turned
    // about its own centre and then moved to the midpoint: (0, 0) to (0.3, 0.4) gives a box 0.5
    // long, turned by about 53 degrees.
    const glm::vec3 d = b - a;
    glm::mat4 xf = glm::translate(glm::mat4(1.0f), (a + b) * 0.5f);
    xf = glm::rotate(xf, std::atan2(d.y, d.x), glm::vec3(0, 0, 1));
    mesh.AddBox(xf, {glm::length(glm::vec2(d)), thickness, width}, colour);
}

/// The fixed half of the fork and the handlebar, in rig space.
void AddSteering(MeshBuilder& mesh, const BikeArt& art) {
    const glm::vec2 axle = art.FrontAxle();
    const glm::vec2 up = glm::normalize(art.steeringHead - axle);
    const glm::vec2 top = art.steeringHead + up * 0.03f;
    const glm::vec2 lowClamp = art.steeringHead - up * 0.15f;
    // The fixed tubes stop 42% of the way up from the axle, while the sliding legs reach 58%. With
    // the default points that is about 0.11 m of overlap, which hides the joint as the fork moves.
    const glm::vec2 tubeEnd = axle + (art.steeringHead - axle) * 0.42f;
    for (float side : {-1.0f, 1.0f}) {
        const float z = side * art.forkSpread;
        mesh.AddCylinder(At(tubeEnd, z), At(top, z), art.forkRadius, -1, 8, art.forkColour);
    }
    // Wider than the outer edges of both tubes (2 * spread + 2 * radius), so the clamps enclose
    // them: 0.253 m against 0.236 m by default.
    const float clampWidth = 2 * art.forkSpread + 2.6f * art.forkRadius;
    for (glm::vec2 at : {art.steeringHead, lowClamp})
        AddBar(mesh, At(at - up * 0.02f), At(at + up * 0.02f), 0.07f, clampWidth, kClampColour);
    mesh.AddCylinder(At(lowClamp), At(art.steeringHead), 0.035f, -1, 8, kClampColour);
    // Risers from the top clamp to the bar, then the bar across and the grips at its ends.
    const glm::vec2 bar = art.handlebar;
    for (float side : {-1.0f, 1.0f})
        mesh.AddCylinder(At(art.steeringHead, side * 0.05f), At(bar, side * 0.07f), 0.018f, -1, 6,
                         art.barColour);
    const float half = art.barWidth * 0.5f;
    mesh.AddCylinder(At(bar, -half), At(bar, half), 0.015f, -1, 6, art.barColour);
    // Each grip covers the last 0.11 m of the bar and 5 mm beyond it, so the bar's end does not
    // show.
    for (float side : {-1.0f, 1.0f})
        mesh.AddCylinder(At(bar, side * (half - 0.11f)), At(bar, side * (half + 0.005f)), 0.024f, -1, 8,
                         kGripColour);
}

/// The fork's sliding legs, in the Fork node's frame (origin at the front axle).
void AddForkLegs(MeshBuilder& mesh, const BikeArt& art) {
    // With the axle as origin, the steering head is simply the difference of the two points.
    const glm::vec2 reach = art.steeringHead - art.FrontAxle();
    const glm::vec2 up = glm::normalize(reach);
    const glm::vec2 top = reach * 0.58f;
    const float z = art.forkSpread;
    for (float side : {-1.0f, 1.0f}) {
        // The legs are 1.35 times as thick as the fixed tubes, so they enclose them where the two
        // overlap.
        mesh.AddCylinder(At(-up * 0.05f, side * z), At(top, side * z), art.forkRadius * 1.35f, -1, 8,
                         art.sliderColour);
        mesh.AddCylinder(At({0, 0}, side * (z - 0.02f)), At({0, 0}, side * (z + 0.035f)), 0.03f, -1, 8,
                         art.sliderColour);
    }
    // With twin wheels the axle runs out to the wheel centres; otherwise it ends at the legs.
    const float axleHalf = art.twinWheels ? art.trackHalf : z;
    mesh.AddCylinder(At({0, 0}, -axleHalf), At({0, 0}, axleHalf), 0.014f, -1, 6, kClampColour);
}

/// The swingarm, in its node's frame (origin at the pivot).
void AddSwingarm(MeshBuilder& mesh, const BikeArt& art) {
    // Relative to the pivot, matching the position BuildBike gives the Swingarm node.
    const glm::vec2 axle = art.BackAxle() - art.swingarmPivot;
    const glm::vec2 back = glm::normalize(axle);
    const float z = art.swingarmSpread;
    for (float side : {-1.0f, 1.0f})
        AddBar(mesh, At({0, 0}, side * z), At(axle + back * 0.05f, side * z), 0.06f, 0.035f,
               art.swingarmColour);
    // A cross piece just behind the pivot, joining the two arms.
    AddBar(mesh, At(back * 0.06f), At(back * 0.16f), 0.05f, 2 * z, art.swingarmColour);
    mesh.AddCylinder(At({0, 0}, -z - 0.03f), At({0, 0}, z + 0.03f), 0.03f, -1, 8, kClampColour);
    const float axleHalf = art.twinWheels ? art.trackHalf : z + 0.02f;
    mesh.AddCylinder(At(axle, -axleHalf), At(axle, axleHalf), 0.016f, -1, 6, kClampColour);
}

// `at` is in the parent's frame, so the node follows when the parent moves.
tf::SceneObject& Node(tf::SceneObject& parent, const char* name, glm::vec3 at) {
    tf::SceneObject& node = parent.engine().CreateObject(name, &parent);
    node.transform().localPosition = at;
    return node;
}

tf::MeshRenderer& Show(tf::SceneObject& node, tf::Mesh mesh, Rgba colour = {1, 1, 1, 1}) {
    tf::Material material;
    material.color = colour;
    return node.AddComponent<tf::MeshRenderer>(std::make_shared<const tf::Mesh>(std::move(mesh)), material);
}

// Makes the empty nodes that wheel models hang from: one in the middle, or a near and a far one
// for twin wheels. The scale brings a wheel modelled at kWheelRadius to this bike's radius, and
// sits on the mounts so that the wheel node itself stays unscaled.
std::vector<tf::SceneObject*> WheelMounts(tf::SceneObject& wheel, const BikeArt& art, float radius) {
    const float scale = radius / kWheelRadius;
    std::vector<tf::SceneObject*> mounts;
    auto add = [&](const char* name, float z) {
        tf::SceneObject& mount = Node(wheel, name, {0, 0, z});
        mount.transform().localScale = glm::vec3(scale);
        mounts.push_back(&mount);
    };
    if (art.twinWheels) {
        add("MountNear", -art.trackHalf);
        add("MountFar", art.trackHalf);
    } else {
        add("Mount", 0);
    }
    return mounts;
}

} // namespace

BikeMeshes BuildBikeMeshes(const BikeArt& art) {
    MeshBuilder chassis, body, fork, swingarm;
    AddSteering(chassis, art);
    AddForkLegs(fork, art);
    AddSwingarm(swingarm, art);
    const glm::vec3 forkOrigin = At(art.FrontAxle()), swingOrigin = At(art.swingarmPivot);
    for (const BikePartDef& def : art.parts) {
        switch (def.group) {
        case BikeGroup::Chassis:
            // Painted parts go into a mesh of their own, because BuildBike gives the paint colour
            // to a whole mesh's material.
            AddPart(def.part.paint == PartPaint::Fixed ? chassis : body, def.part);
            break;
        case BikeGroup::Fork:
            AddPart(fork, def.part, forkOrigin);
            break;
        case BikeGroup::Swingarm:
            AddPart(swingarm, def.part, swingOrigin);
            break;
        }
    }
    return {chassis.Take(), body.Take(), fork.Take(), swingarm.Take()};
}

// Chassis, fork, swingarm, wheels and rider are siblings under `root`, so each can move without
// carrying the others; only the body hangs from the chassis and follows it. The wheel mounts and
// the rider node are left empty for the caller to fill.
BikeParts BuildBike(tf::SceneObject& root, const BikeArt& art, Rgba paint) {
    BikeMeshes meshes = BuildBikeMeshes(art);
    BikeParts parts;
    parts.chassis = &Node(root, "Chassis", {0, 0, 0});
    Show(*parts.chassis, std::move(meshes.chassis));
    tf::SceneObject& body = Node(*parts.chassis, "Body", {0, 0, 0});
    parts.body = &Show(body, std::move(meshes.body), paint);
    parts.fork = &Node(root, "Fork", At(art.FrontAxle()));
    Show(*parts.fork, std::move(meshes.fork));
    parts.swingarm = &Node(root, "Swingarm", At(art.swingarmPivot));
    Show(*parts.swingarm, std::move(meshes.swingarm));
    parts.frontWheel = &Node(root, "FrontWheel", At(art.FrontAxle()));
    parts.frontMounts = WheelMounts(*parts.frontWheel, art, art.frontRadius);
    parts.backWheel = &Node(root, "BackWheel", At(art.BackAxle()));
    parts.backMounts = WheelMounts(*parts.backWheel, art, art.backRadius);
    parts.rider = &Node(root, "Rider", {0, 0, 0});
    return parts;
}

// Copies `base` and replaces only the wheel positions, the radii and the front wheel's axis, which
// points up along the fork, so the simulated wheels start where the drawn ones are. Everything
// else keeps the base values, and `twinWheels` has no effect here.
tf::BikeRigDef RigDefFor(const BikeArt& art, const tf::BikeRigDef& base) {
    tf::BikeRigDef def = base;
    def.bike.frontWheel.position = art.FrontAxle();
    def.bike.frontWheel.radius = art.frontRadius;
    def.bike.frontWheel.axis = glm::normalize(art.steeringHead - art.FrontAxle());
    def.bike.backWheel.position = art.BackAxle();
    def.bike.backWheel.radius = art.backRadius;
    return def;
}

} // namespace Pellam
