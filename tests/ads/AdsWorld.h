/*
 * Builds a complete advert setup without a window and lets a test step it frame by frame. The
 * constructor creates the engine, network and controller in dependency order and runs one frame;
 * tests then call the controller, advance time and read the captured log. The destructor takes it
 * apart in the opposite direction, since the controller uses the service and the engine holds a
 * reference to it.
 */
#pragma once
// An advert controller on a headless engine with the local advert network, a data service (for the
// player record and the remote switches) and a silent audio system, stepped by frames of 1/60 s.

#include "ads/AdsController.h"
#include "audio/AudioSystem.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "services/AttributionService.h"
#include "services/LocalAdService.h"

#include <cmath>
#include <memory>
#include <vector>

namespace Pellam::test {

struct RecordingAttribution final : tf::IAttribution {
    std::vector<tf::AdRevenue> revenues;
    void LogAdRevenue(const tf::AdRevenue& revenue) override { revenues.push_back(revenue); }
};

struct AdsWorld {
    static constexpr float kFrame = 1.0f / 60.0f;

    tf::LogCapture log;
    tf::Engine engine{tf::EngineConfig{"", "", true}};
    tf::AudioSystem audio{engine};
    // Read through the lambda at each query, so a test can flip it midway.
    bool online = true;
    std::unique_ptr<tf::LocalAdService> service;
    RecordingAttribution attribution;
    DataManager* data = nullptr;
    AdsController* ads = nullptr;

    explicit AdsWorld(tf::AdsStandInConfig config = {}, bool withData = true, glm::ivec2 screen = {1280, 720},
                      tf::SafeArea safe = {}) {
        tf::Log::SetEcho(false);
        engine.app().screenWidth = screen.x;
        engine.app().screenHeight = screen.y;
        engine.app().safeArea = safe;
        service = std::make_unique<tf::LocalAdService>(
            engine.mainThread(),
            tf::LocalAdOptions{std::move(config), [this] { return online; }, &engine.app()});
        engine.AddSystem(*service);
        // Stays null without data, and player() must not be called then.
        if (withData) data = &engine.CreateObject("DataManager").AddComponent<DataManager>();
        ads = &engine.CreateObject("AdsController").AddComponent<AdsController>();
        ads->SetServices(service.get(), &attribution);
        ads->logDebug = true;
        Frame();
    }
    ~AdsWorld() {
        // Scene objects go first, while the service and attribution they were given still exist.
        engine.scenes().UnloadAll();
        engine.RemoveSystem(*service);
    }
    AdsWorld(const AdsWorld&) = delete;
    AdsWorld& operator=(const AdsWorld&) = delete;

    PlayerModel& player() { return data->player(); }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kFrame);
    }
    // Rounds part frames up; the small subtraction stops float error adding one, so 1.2 s is 72
    // frames.
    void Seconds(float seconds) { Frame(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f))); }
    float TimeScale() const { return engine.time().timeScale; }
    // Counts matching lines since construction, not occurrences.
    int LinesWith(std::string_view text) const {
        int count = 0;
        for (const std::string& line : log.Lines())
            count += line.find(text) != std::string::npos;
        return count;
    }
};

} // namespace Pellam::test
