// artpreview: renders every bike (with the catalogue's base colour), rider, helmet, wheel, theme
// and UI sprite to PNG files, so the game's look can be checked by eye. Needs an X display (for
// example under xvfb-run); writes nothing it cannot render.
#include "art/BikeModel.h"
#include "art/BikeModelFollower.h"
#include "art/FoliageBuilder.h"
#include "art/HelmetBuilder.h"
#include "art/SkyBuilder.h"
#include "art/UiSkin.h"
#include "art/WheelBuilder.h"
#include "data/catalogue/CatalogueLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "kits/bike/BikeBuilder.h"
#include "kits/bike/BikeInput.h"
#include "kits/bike/BikeRig.h"
#include "physics/Collider2D.h"
#include "physics/PhysicsWorld.h"
#include "render/Camera.h"
#include "render/GlBackend.h"
#include "render/ImageFile.h"
#include "render/MeshRenderer.h"
#include "render/Renderer.h"
#include "render/Thumbnail.h"
#include "render/Window.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

using namespace Pellam;

/// Grey-blue, so white and black parts both show.
constexpr glm::vec4 kBackdrop{0.62f, 0.68f, 0.75f, 1};

// Renders the game's art off screen and writes it as PNG files into one folder, both as single
// pictures and as contact sheets. The main function sets up the engine, a hidden window, the
// renderer and physics, loads the art and the catalogue, and hands one shared Preview to the Shoot
// functions in turn. Subjects are built as scene objects, rendered, switched off and destroyed,
// and a frame is stepped before the next one is built. Sheet merges the collected pictures into a
// grid, and Save does the writing and counting.
struct Preview {
    tf::Engine& engine;
    tf::Renderer& renderer;
    std::filesystem::path out;
    int written = 0;

    // A missing picture is logged and skipped, so one failed subject does not stop the run. Only
    // files that were really written are counted.
    void Save(const std::string& name, const std::optional<tf::ImageData>& image) {
        if (!image) return tf::Log::Error("[ArtPreview] nothing rendered for " + name);
        if (tf::WritePng((out / name).string(), *image)) ++written;
    }

    /// Renders `build`'s object from the side and three-quarter views, then removes it; the
    /// three-quarter view also goes on the contact sheet `sheet`.
    template <typename Build>
    void Shoot(const std::string& name, glm::ivec2 size, Build build,
               std::vector<tf::ImageData>* sheet = nullptr) {
        tf::SceneObject& subject = engine.CreateObject(name);
        build(subject);
        tf::ThumbnailDef side;
        side.size = size;
        side.background = kBackdrop;
        // Along +z and slightly down: 0.12 over 1 is a slope of about 7 degrees.
        side.viewDirection = glm::normalize(glm::vec3(0.0f, -0.12f, 1.0f));
        Save(name + "-side.png", tf::RenderThumbnail(renderer, subject, side));
        // The view direction keeps its default here, which is the three-quarter view.
        tf::ThumbnailDef angled;
        angled.size = size;
        angled.background = kBackdrop;
        const auto image = tf::RenderThumbnail(renderer, subject, angled);
        Save(name + "-angle.png", image);
        // A failed render is left out, so later pictures move up on the sheet and no cell stays
        // blank for it.
        if (sheet && image) sheet->push_back(*image);
        // Takes the subject out of view at once; the frame stepped below lets the engine carry out
        // the destroy before the next subject is built.
        subject.SetActive(false);
        engine.Destroy(subject);
        engine.Frame(1.0f / 60.0f);
    }
};

// The same red stands in when the tables are not loaded, when no car has this ID, and when the
// car's base colour is not found.
Rgba BaseColour(const Catalogue& catalogue, std::int32_t bike) {
    if (!catalogue.carData || !catalogue.colorData) return {0.8f, 0.2f, 0.2f, 1};
    for (const CarModel& car : catalogue.carData->listCars)
        if (car.ID == bike)
            if (const CustomModel* colour = catalogue.colorData->GetCustom(car.BaseColor))
                return colour->ColorCode;
    return {0.8f, 0.2f, 0.2f, 1};
}

/// Pictures side by side in rows of `columns`, over `backdrop`.
tf::ImageData Sheet(const std::vector<tf::ImageData>& images, int columns, glm::u8vec4 backdrop) {
    // Starting at 1 keeps the sheet's size above zero even when the list is empty.
    int cellW = 1, cellH = 1;
    for (const tf::ImageData& image : images) {
        cellW = std::max(cellW, image.width);
        cellH = std::max(cellH, image.height);
    }
    // Rounds up: 9 pictures in 4 columns give (9 + 3) / 4 = 3 rows. An empty list gives 0 rows,
    // which the height below raises to 1. `columns` must not be 0.
    const int rows = (static_cast<int>(images.size()) + columns - 1) / columns;
    tf::ImageData sheet;
    sheet.width = cellW * columns;
    sheet.height = cellH * std::max(rows, 1);
    // The cast comes first, so the whole product is worked out in size_t and not in int.
    sheet.rgba.resize(static_cast<std::size_t>(sheet.width) * sheet.height * 4);
    for (std::size_t i = 0; i < sheet.rgba.size(); ++i)
        sheet.rgba[i] = backdrop[static_cast<glm::length_t>(i % 4)];
    for (std::size_t n = 0; n < images.size(); ++n) {
        const tf::ImageData& image = images[n];
        // Centres a smaller picture in its cell: one 192 wide in a 256 cell starts 32 pixels in.
        const int ox = static_cast<int>(n % columns) * cellW + (cellW - image.width) / 2;
        // Rows are filled from the highest y downwards: with 3 rows, the first picture lands in
        // row 2 and the last in row 0.
        const int oy = (rows - 1 - static_cast<int>(n / columns)) * cellH + (cellH - image.height) / 2;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const std::size_t from = (static_cast<std::size_t>(y) * image.width + x) * 4;
                const std::size_t to = (static_cast<std::size_t>(oy + y) * sheet.width + ox + x) * 4;
                // Blends over what the sheet already holds. A value of 200 with alpha 128 over 158
                // gives 200 x 0.502 + 158 x 0.498, stored as 179.
                const float a = image.rgba[from + 3] / 255.0f;
                // Only the three colour channels are blended; alpha keeps the backdrop's value, so
                // an opaque backdrop gives an opaque sheet.
                for (int k = 0; k < 3; ++k)
                    sheet.rgba[to + k] =
                        static_cast<std::uint8_t>(image.rgba[from + k] * a + sheet.rgba[to + k] * (1 - a));
            }
    }
    return sheet;
}

void ShootModels(Preview& preview, const ArtLibrary& art, const Catalogue& catalogue) {
    std::vector<tf::ImageData> bikes, riders, helmets, wheels;
    for (const BikeArt& bike : art.bikes) {
        // Cycles through the other parts so that neighbouring bikes differ: bike 7 gets 1, 7 and
        // 1. The formula expects IDs from 1 up, since ID 0 would give 0.
        const BikeLook look{bike.ID, 1 + (bike.ID - 1) % 6, 1 + (bike.ID - 1) % 8, 1 + (bike.ID - 1) % 6,
                            BaseColour(catalogue, bike.ID)};
        // Capturing by reference is fine here, because Shoot calls the builder before it returns
        // and does not keep it.
        preview.Shoot(
            fmt::format("bike-{}", bike.ID), {640, 420},
            [&](tf::SceneObject& root) { BuildBikeModel(root, art, look); }, &bikes);
    }
    for (const RiderArt& rider : art.riders)
        preview.Shoot(
            fmt::format("rider-{}", rider.ID), {256, 320},
            [&](tf::SceneObject& root) {
                // The rider gets a node of its own under the root, and the helmet is then mounted
                // on the part that BuildRider returns for it.
                tf::SceneObject& model = root.engine().CreateObject("RiderModel", &root);
                const RiderParts parts = BuildRider(model, rider);
                MountModel(*parts.helmet, "HelmetModel",
                           [&](tf::SceneObject& m) { BuildHelmet(m, art.Helmet(1 + (rider.ID - 1) % 8)); });
            },
            &riders);
    for (const HelmetArt& helmet : art.helmets)
        preview.Shoot(
            fmt::format("helmet-{}", helmet.ID), {192, 192},
            [&](tf::SceneObject& root) { BuildHelmet(root, helmet); }, &helmets);
    for (const WheelArt& wheel : art.wheels)
        preview.Shoot(
            fmt::format("wheel-{}", wheel.ID), {192, 192},
            [&](tf::SceneObject& root) { BuildWheel(root, wheel); }, &wheels);
    const glm::u8vec4 grey(158, 173, 191, 255);
    // The same grey-blue as kBackdrop in bytes (0.62 x 255 is 158), so the cells blend into the
    // sheet without visible borders.
    preview.Save("sheet-bikes.png", Sheet(bikes, 4, grey));
    preview.Save("sheet-riders.png", Sheet(riders, 6, grey));
    preview.Save("sheet-helmets.png", Sheet(helmets, 4, grey));
    preview.Save("sheet-wheels.png", Sheet(wheels, 6, grey));
}

/// A strip of ground with the theme's plants in front of its sky.
void BuildThemeScene(tf::SceneObject& root, const ThemeArt& theme) {
    tf::Engine& engine = root.engine();
    // Takes the mesh by value and moves it into shared storage, so each call leaves one node that
    // owns its geometry.
    auto show = [&](const char* name, tf::Mesh mesh, glm::vec3 at, bool lit = true) {
        tf::SceneObject& node = engine.CreateObject(name, &root);
        node.transform().localPosition = at;
        tf::Material material;
        material.lit = lit;
        node.AddComponent<tf::MeshRenderer>(std::make_shared<const tf::Mesh>(std::move(mesh)), material);
    };
    // Unlit, so shading does not alter the sky's colours, and at z 12, behind the plants as seen
    // from the camera at z -11.
    show("Sky", BuildSkyMesh(theme, {70, 24}), {0, -4, 12}, false);
    MeshBuilder ground;
    // Centred at -1.6 and 3 high, this box ends at y -0.1. The slab added next fills -0.1 to 0, so
    // the plants stand on it at y 0, and its depth of 6.02 overhangs the box by 0.01 at front and
    // back.
    ground.AddBox(glm::translate(glm::mat4(1.0f), {0, -1.6f, 1.5f}), {22, 3, 6}, theme.groundSide);
    ground.AddBox(glm::translate(glm::mat4(1.0f), {0, -0.05f, 1.5f}), {22, 0.1f, 6.02f}, theme.groundTop);
    show("Ground", ground.Take(), {0, 0, 0});
    const FoliageKind kinds[] = {FoliageKind::Tree, FoliageKind::Bush, FoliageKind::Grass};
    // The remainder picks the kind and the quotient the variant, so nine plants cover three
    // variants of three kinds. Plant 4 is a bush of variant 1 at x 0, z 1; z alternates between 1
    // and 2.
    for (int i = 0; i < 9; ++i)
        show("Plant", BuildFoliageMesh(theme, kinds[i % 3], i / 3),
             {-8.0f + 2.0f * static_cast<float>(i), 0, 1.0f + static_cast<float>(i % 2)});
}

void ShootThemes(Preview& preview, const ArtLibrary& art) {
    for (const ThemeArt& theme : art.themes) {
        tf::SceneObject& root = preview.engine.CreateObject("Theme");
        BuildThemeScene(root, theme);
        tf::SceneObject& eye = preview.engine.CreateObject("Eye");
        eye.transform().localPosition = {0, 2.5f, -11};
        eye.transform().SetRotation(tf::LookRotation(glm::normalize(glm::vec3(0, -0.12f, 1))));
        tf::Camera& camera = eye.AddComponent<tf::Camera>();
        const auto image = preview.renderer.RenderToImage(camera, {800, 450}, &root);
        // Named by the number behind the theme's enum value, so reordering that enum renames the
        // pictures.
        preview.Save(fmt::format("theme-{}.png", static_cast<int>(theme.name)), image);
        // The camera is made anew for each theme, so it has to go along with the scene.
        for (tf::SceneObject* o : {&root, &eye}) {
            o->SetActive(false);
            preview.engine.Destroy(*o);
        }
        preview.engine.Frame(1.0f / 60.0f);
    }
}

/// Every UI sprite side by side on a mid-grey sheet (grey shows both dark rims and white glyphs).
void ShootUi(Preview& preview) {
    UiSkin skin;
    std::vector<tf::ImageData> sprites;
    // Every index below kUiSpriteCount must have an image, since the result is dereferenced
    // directly. The pictures are copied out of the skin, in enum order.
    for (std::size_t i = 0; i < kUiSpriteCount; ++i)
        sprites.push_back(*skin.Image(static_cast<UiSprite>(i)));
    preview.Save("ui-sheet.png", Sheet(sprites, 8, {110, 110, 110, 255}));
}

/// Throttle, with a touch of lean back at the end to lift the front wheel.
struct Wheelie : tf::IBikeInput {
    // Counts throttle queries, not seconds or frames, so the moment of the lean depends on how
    // often the rig asks.
    int steps = 0;
    bool IsSpeedUpPressed() override { return ++steps, true; }
    bool IsBrakePressed() override { return false; }
    bool IsRotateCWPressed() override { return false; }
    // True from the 35th throttle query on. With one query per frame, that covers the last 6 of
    // the 40 frames in ShootRides.
    bool IsRotateCCWPressed() override { return steps > 34; }
};

/// Each bike as a live rig on flat ground after a moment of throttle and lean: the model must stay
/// on the bodies (wheels, fork, swingarm, rider).
void ShootRides(Preview& preview, const ArtLibrary& art) {
    tf::SceneObject& ground = preview.engine.CreateObject("Ground");
    tf::Collider2DDef def;
    // A closed outline 120 wide, listed from the right end of its top edge to the left and back
    // underneath. The top lies at y -0.01, just under zero.
    def.shape = tf::ChainShape2D{{{60, -0.01f}, {-60, -0.01f}, {-60, -4}, {60, -4}}, true};
    ground.AddComponent<tf::Collider2D>(def);
    std::vector<tf::ImageData> rides;
    for (const BikeArt& bike : art.bikes) {
        // Made anew for each bike so the count starts at 0. The rig keeps a pointer to it, so it
        // must outlive the rig; the frame at the end of the loop body runs while it still exists.
        Wheelie input;
        tf::SceneObject& root = preview.engine.CreateObject("Ride");
        // The order is fixed: the model is mounted on the finished rig, and the rider's bones are
        // wired last because that needs both the rig's bones and the model's parts.
        tf::BikeRig& rig = tf::BuildBikeRig(root, RigDefFor(bike, {}));
        const BikeModelParts parts =
            DressRig(root, art, {bike.ID, 1, 1, 1 + bike.ID % 6, {0.9f, 0.5f, 0.1f, 1}});
        WireRiderBones(*rig.bones(), parts.rider);
        rig.SetInputSource(&input);
        rig.useUserInput = true;
        // 40 steps of 0.02 s are 0.8 s of riding.
        for (int i = 0; i < 40; ++i)
            preview.engine.Frame(0.02f);
        tf::ThumbnailDef side;
        side.size = {480, 360};
        // Straight from the side, without the downward tilt of the other side views, so any offset
        // between model and bodies is easy to see.
        side.viewDirection = {0, 0, 1};
        side.background = kBackdrop;
        const auto image = tf::RenderThumbnail(preview.renderer, root, side);
        preview.Save(fmt::format("ride-{}.png", bike.ID), image);
        if (image) rides.push_back(*image);
        root.SetActive(false);
        preview.engine.Destroy(root);
        preview.engine.Frame(0.02f);
    }
    preview.Save("sheet-rides.png", Sheet(rides, 4, {158, 173, 191, 255}));
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Renders the game's procedural art to PNG files");
    std::string out = "art-preview";
    // The default is fixed when the tool is built; --content replaces it at run time.
    std::string content = TRAILFLIP_CONTENT_DIR;
    app.add_option("--out", out, "folder for the pictures (created)");
    app.add_option("--content", content, "content folder");
    // This macro returns from main by itself after --help or a bad option, so nothing is created
    // in that case.
    CLI11_PARSE(app, argc, argv);

    // Save does not create folders, so this has to come before the first picture. Missing parents
    // are created too, and an existing folder is fine.
    std::filesystem::create_directories(out);
    tf::Engine engine(tf::EngineConfig{"", content, false});
    tf::WindowConfig config;
    // The window is never shown; it is there because the GL backend is created from it.
    config.hidden = true;
    auto window = tf::Window::Create(engine, config);
    if (!window) return 1;
    auto backend = tf::GlBackend::Create(*window);
    if (!backend) return 1;
    // Takes over the backend. Locals are destroyed in reverse order, so the renderer goes before
    // the window and the engine it depends on.
    tf::Renderer renderer(engine, std::move(backend));
    // Not named again below, but it has to live through ShootRides, whose ground and rigs are
    // physics objects.
    tf::PhysicsWorld physics(engine);

    const ArtLibrary art = ArtLibrary::Load(engine.resources());
    const Catalogue catalogue = LoadCatalogue(engine.resources());
    Preview preview{engine, renderer, out};
    ShootModels(preview, art, catalogue);
    ShootThemes(preview, art);
    ShootUi(preview);
    ShootRides(preview, art);
    fmt::print("{} pictures in {}\n", preview.written, out);
    // The exit code reports errors from loading the art. A picture that failed to render only
    // shows in the log and in the lower count.
    return art.errors.empty() ? 0 : 1;
}
