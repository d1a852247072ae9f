#include "GlFixture.h"

#include <gtest/gtest.h>

namespace tf::test {
namespace {

class WindowTest : public GlFixture {
protected:
    void Push(SDL_Event event) {
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        window->Poll();
    }
    static SDL_Event Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
};

TEST_F(WindowTest, OpensLandscapeAndTellsAppInfoItsSize) {
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(1280, 720));
    EXPECT_EQ(engine.app().screenWidth, 1280);
    EXPECT_EQ(engine.app().screenHeight, 720);
    EXPECT_FLOAT_EQ(engine.app().safeArea.width, 1280);
}

TEST_F(WindowTest, ForwardsEveryEventAndActsOnlyOnItsOwnKeys) {
    window->Poll(); // the window's own start-up events
    std::vector<Uint32> seen;
    window->events.Add([&](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN || e.type == SDL_QUIT) seen.push_back(e.type);
    });
    int screenshots = 0;
    window->screenshotRequested.Add([&] { ++screenshots; });

    Push(Key(SDLK_F12));
    Push(Key(SDLK_F12, true)); // a held key does not fire again
    Push(Key(SDLK_SPACE));
    EXPECT_EQ(screenshots, 1);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(engine.QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(seen.back(), static_cast<Uint32>(SDL_QUIT));
}

TEST_F(WindowTest, F11TogglesFullscreen) {
    ASSERT_FALSE(window->IsFullscreen());
    Push(Key(SDLK_F11));
    EXPECT_TRUE(window->IsFullscreen());
    Push(Key(SDLK_F11));
    EXPECT_FALSE(window->IsFullscreen());
}

TEST_F(WindowTest, ResizeUpdatesScreenSizeAndTheNextFrameFillsIt) {
    SDL_SetWindowSize(window->sdlWindow(), 960, 540);
    for (int i = 0; i < 20 && engine.app().screenWidth != 960; ++i) {
        SDL_PumpEvents();
        window->Poll();
    }
    ASSERT_EQ(engine.app().screenWidth, 960);
    EXPECT_EQ(engine.app().screenHeight, 540);
    SceneObject& eye = engine.CreateObject("Camera");
    eye.AddComponent<Camera>().backgroundColor = {0, 1, 0, 1};
    const ImageData shot = Capture();
    ASSERT_EQ(shot.width, 960);
    EXPECT_TRUE(Near(Pixel(shot, 955, 535), {0, 255, 0, 255}));
}

class GlesWindowTest : public GlFixture {
protected:
    void SetUp() override {
        WindowConfig config;
        config.gles = true;
        Open(config);
    }
};

TEST_F(GlesWindowTest, DrawsTheSameSceneWithAnEsContext) {
    ASSERT_EQ(gl->dialect(), gl::ShaderDialect::GlslEs300);
    SceneObject& eye = engine.CreateObject("Camera");
    eye.AddComponent<Camera>().backgroundColor = {1, 0.5f, 0, 1};
    EXPECT_TRUE(Near(Pixel(Capture(), 640, 360), {255, 128, 0, 255}));
}

} // namespace
} // namespace tf::test
