#pragma once
// An engine with the service stand-ins, a data service and a FirebaseManager on a fixed clock,
// stepped frame by frame; the analytics log is read back as JSON.

#include "../platform/services/TempDir.h"
#include "data/DataManager.h"
#include "data/MemorySaveStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "analytics/FirebaseLogger.h"
#include "analytics/FirebaseManager.h"
#include "services/LocalServices.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace Pellam::test {

using namespace std::chrono_literals;

class FixedClock final : public Clock {
public:
    DateTime now = DateTime::UtcFromCivil(2024, 6, 10, 12, 0, 0);
    DateTime UtcNow() const override { return now; }
    void Advance(std::int64_t seconds) { now.ticks += seconds * DateTime::TicksPerSecond; }
};

/// The stand-ins' defaults, but a fetch that completes without delay.
inline tf::ServicesConfig QuickServices() {
    tf::ServicesConfig config;
    config.firebase.remote.delaySeconds = 0;
    return config;
}

struct ServicesRig {
    tf::test::TempDir dir;
    FixedClock clock;
    tf::Engine engine{{dir.str(), "", true}};
    std::unique_ptr<tf::LocalServices> services;
    DataManager* data = nullptr;
    FirebaseManager* manager = nullptr;
    bool routerLogDebug = false;

    explicit ServicesRig(const tf::ServicesConfig& config = QuickServices(), bool withData = true) {
        tf::Log::SetEcho(false);
        services = std::make_unique<tf::LocalServices>(engine, config);
        if (withData) {
            data = &engine.CreateObject("DataManager").AddComponent<DataManager>();
            data->SetSaveStore(std::make_unique<MemorySaveStore>());
        }
        manager = &engine.CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
        manager->SetServices(services->firebase());
        manager->SetClock(clock);
        FirebaseLogger::SetRouterLogDebug(&routerLogDebug);
    }
    ~ServicesRig() {
        FirebaseLogger::SetRouterLogDebug(nullptr);
        services.reset(); // the stand-ins stop before the engine goes
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(1.0f / 60);
    }
    /// Lets the remote stand-in's worker finish, then runs the frame that hands its results over.
    void Settle() {
        EXPECT_TRUE(services->remoteConfig().WaitIdle(10s));
        Frames(1);
    }
    /// InitFirebase, the frame that answers the dependency check, and the fetch to its end.
    void Boot(std::function<void()> onSuccess = {}) {
        manager->InitFirebase(std::move(onSuccess));
        Frames(1);
        Settle();
    }

    /// Every line of the analytics log as {"name": ..., "params": {...}} (the time left out).
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(dir.File("analytics.jsonl"));
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json event = nlohmann::json::parse(line);
            events.push_back({{"name", event.at("name")}, {"params", event.at("params")}});
        }
        return events;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const nlohmann::json& event : Events())
            names.push_back(event.at("name"));
        return names;
    }
};

} // namespace Pellam::test
