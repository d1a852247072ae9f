// Shaped labels drawn by the real GL renderer (under a private Xvfb when DISPLAY is unset). The
// picture goes to ui-preview/shaped-labels.png in the build folder for looking at; the checks catch a
// glyph whose quad shows no ink, and ink where no glyph was placed.
#include "GlFixture.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiSystem.h"

#include <cmath>
#include <filesystem>
#include <vector>

namespace tf::test {
namespace {

// Sets up a camera, the input and UI systems and a canvas in a hidden window, so that a test can
// add labels, run a frame and examine the pixels.
class TextGl : public GlFixture {
protected:
    void SetUp() override {
        Open(HiddenWindow());
        // The renderer is dereferenced below, so the set-up has to stop here if the window gave
        // none.
        ASSERT_TRUE(renderer);
        SceneObject& eye = engine.CreateObject("Camera");
        eye.AddComponent<Camera>().backgroundColor = {0.1f, 0.12f, 0.2f, 1};
        engine.AddSystem(input);
        engine.AddSystem(ui);
        renderer->SetOverlay(&ui.drawList());
        canvasObject.AddComponent<Canvas>();
    }
    void TearDown() override {
        // `ui` and `input` are members of this class and are destroyed before the base class and
        // its engine, so the engine has to let go of them first, in the reverse of the order they
        // were added.
        engine.RemoveSystem(ui);
        engine.RemoveSystem(input);
    }

    Text& Label(const char* text, float y, int size = 64) {
        SceneObject& object = engine.CreateObject("label", &canvasObject);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta({1200, 90});
        rect.SetAnchoredPosition({0, y});
        Text& label = object.AddComponent<Text>();
        label.text = text;
        label.fontSize = size;
        label.alignment = TextAnchor::MiddleCenter;
        return label;
    }

    // `ui` is built from `input`, so `input` has to be declared before it.
    Input input{engine.app()};
    UiSystem ui{engine, input};
    SceneObject& canvasObject = engine.CreateObject("Canvas");
};

// Judges by the red channel alone. The background's red is 0.1, far below the threshold of 150 out
// of 255, and a point outside the picture counts as blank.
bool Inked(const ImageData& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4] > 150; // rows bottom up
}

/// Visits the pixels of a screen rectangle, grown to whole pixels plus one for the filtering.
template <typename Visit> void EachPixel(const Rect& screen, Visit visit) {
    // A span from 10.3 to 12.6 visits pixels 9 to 13. The visitor can be handed points outside the
    // picture and has to check for that itself.
    for (int y = static_cast<int>(std::floor(screen.y)) - 1; y <= static_cast<int>(std::ceil(screen.max().y));
         ++y)
        for (int x = static_cast<int>(std::floor(screen.x)) - 1;
             x <= static_cast<int>(std::ceil(screen.max().x)); ++x)
            visit(x, y);
}

TEST_F(TextGl, ShapedHindiVietnameseAndRussianLabelsDrawEveryGlyph) {
    Text* labels[] = {
        &Label("हिन्दी में खेलें: क्ष, र्क, कर्म", 270),
        &Label("खिलाड़ी का स्तर: प्रथम, क्षत्रिय, धर्म, कुछ, रूप, हृदय", 180, 28),
        &Label("Tiếng Việt: Người chơi", 90),
        &Label("Русский: Уровень пройден", -70),
        &Label("Ça déjà! Größe, ação, ¿Ñandú?", -230),
    };
    // One frame lays the labels out and draws them, so the layouts read below belong to the
    // captured picture.
    engine.Frame(1.0f / 60.0f);
    const ImageData shot = Capture();
    ASSERT_EQ(shot.width, 1280);
    std::filesystem::create_directories(TRAILFLIP_UI_PREVIEW_DIR);
    WritePng(std::string(TRAILFLIP_UI_PREVIEW_DIR) + "/shaped-labels.png", shot);

    // One flag per pixel, filled in for all the labels before stray ink is counted, so that a
    // pixel under one label's glyph is not held against another.
    std::vector<bool> underGlyph(static_cast<std::size_t>(shot.width * shot.height), false);
    for (Text* label : labels) {
        SCOPED_TRACE(label->text);
        const RectTransform& rect = label->rectTransform();
        const Rect area = rect.rect();
        // Label positions count from the middle of the canvas, and adding (640, 360) turns them
        // into pixels from the lower-left corner. With a centred pivot, the 1200 x 90 label at y
        // 270 starts at (640 - 600, 360 + 270 - 45) = (40, 585).
        const glm::vec2 origin = rect.anchoredPosition() + area.min() + glm::vec2(640, 360);
        // An empty layout would pass the loop below without checking a thing.
        ASSERT_GT(label->layout().glyphs.size(), 15u);
        for (const PlacedGlyph& g : label->layout().glyphs) {
            int ink = 0;
            EachPixel({origin.x + g.quad.x, origin.y + g.quad.y, g.quad.width, g.quad.height},
                      [&](int x, int y) {
                          ink += Inked(shot, x, y);
                          if (x >= 0 && y >= 0 && x < shot.width && y < shot.height)
                              underGlyph[static_cast<std::size_t>(y * shot.width + x)] = true;
                      });
            EXPECT_GT(ink, 0) << "the glyph at x " << g.quad.x << " drew nothing";
        }
    }
    int stray = 0, ink = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (Inked(shot, x, y)) {
                ++ink;
                stray += !underGlyph[static_cast<std::size_t>(y * shot.width + x)];
            }
    // A blank picture has no stray ink either, so a minimum amount of ink is needed to give the
    // last check a meaning.
    EXPECT_GT(ink, 10000);
    EXPECT_EQ(stray, 0) << "ink where no glyph was placed";
}

} // namespace
} // namespace tf::test
