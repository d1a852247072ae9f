/*
 * Boots the game as a chain of timed routines, then moves the player between the garage and race
 * scenes. StartGame loads the save, starts Firebase and the garage load side by side, and leads to
 * the version check, which in turn starts consent and adverts. GetUserInfo and InitGame take over
 * after the loading screen and end at a gate, the daily popup or the garage. Later switches share
 * one flag, so two cannot load scenes at once. Code that runs later looks the singletons up again
 * and tests them for null, since they may be missing or gone.
 */
#include "boot/RouteController.h"

#include "ads/AdsController.h"
#include "analytics/FirebaseLogger.h"
#include "analytics/FirebaseManager.h"
#include "boot/SceneHelper.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "race/LevelController.h"
#include "race/ghost/GhostFiles.h"
#include "race/opponents/FakePlayerManager.h"
#include "race/opponents/OpponentRuns.h"
#include "screens/adverts/AdNativePanel.h"
#include "screens/widgets/ScoreText.h"
#include "services/SocialService.h"
#include "ui_kit/UIManager.h"
#include "ui_kit/audio/AudioController.h"
#include "ads/UMP.h"

#include <algorithm>
#include <fmt/format.h>

namespace Pellam {

// No member of these screens is touched here: they serve as template arguments that tell the popup
// manager which screen is meant.
class UIDaily;
class UIGacha;
class UIGarage;
class UILanguage;
class UILoading;
class UISelectAge;
class UIUpdate;

namespace {

constexpr float kStepWait = 0.1f;     // seconds between boot steps
constexpr float kGarageSettle = 0.3f; // seconds between the garage load and its screen

bool Online(tf::Engine& engine) {
    return engine.app().internetReachability != tf::NetworkReachability::NotReachable;
}

void ShowLoading() {
    if (UIManager::Instance) UIManager::Instance->ShowPopup<UILoading>();
}

} // namespace

// A duplicate leaves before it registers anything, so the first router keeps both `Instance` and
// the logger's debug flag. The logger is given the address of `logDebug`, which the destructor has
// to take back.
void RouteController::Awake() {
    if (Instance && Instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    Instance = this;
    engine().DontDestroyOnLoad(gameObject());
    FirebaseLogger::SetRouterLogDebug(&logDebug);
}

// A duplicate must not clear the state of the live router, hence the first check. The score event
// holds a lambda that captures `this`, so it has to be removed before the object goes.
RouteController::~RouteController() {
    if (Instance != this) return;
    Instance = nullptr;
    FirebaseLogger::SetRouterLogDebug(nullptr);
    if (subscribed) ScoreText::OnEmitComplete.RemoveAll(this);
}

void RouteController::Start() {
    engine().app().targetFrameRate = 60;
    // An unreadable version leaves CurrentVersion at its default, and that default is what
    // ForceUpdate then compares.
    if (auto parsed = AppVersion::Parse(tf::AppInfo::version())) {
        CurrentVersion = *parsed;
    } else {
        tf::Log::Error(fmt::format("[Route] the app version '{}' is not a version", tf::AppInfo::version()));
    }
    StartRoutine(StartGame());
    ScoreText::OnEmitComplete.Add([this] { OnScoreComplete(); }, this);
    subscribed = true;
    // The routine started above goes on offline too; this flag makes Update gather consent again
    // once a network appears.
    if (!Online(engine())) checkNetwork = true;
}

tf::Routine RouteController::StartGame() {
    if (DataManager::Instance) {
        co_await DataManager::Instance->DoLoadData();
        // The saved graphics quality (1 = Low .. 4 = Ultra) holds from the start, not only once changed.
        const int quality = DataManager::Instance->player().quality;
        // Turns the saved 1 to 4 into the engine's 0 to 3: a saved 4 gives 3, while a stray 0
        // gives -1 and is clamped to 0.
        engine().app().qualityLevel = std::clamp(quality - 1, 0, 3);
    }
    co_await tf::WaitSeconds{kStepWait};
    engine().mainThread().Enqueue([] {
        if (Instance) Instance->StartRoutine(Instance->DoInitFirebase());
    });
    SceneHelper::LoadScene(garageScene, [](bool succeeded) {
        if (Instance) Instance->sceneLoaded = succeeded;
        if (!succeeded) tf::Log::Error("[Route] the garage scene did not load");
    });
    // Gives the remote settings time to arrive. If Firebase finishes sooner, its callback runs the
    // version check first and the call below does nothing.
    co_await tf::WaitSeconds{timeWaitRemote};
    CheckUpdate();
    co_await tf::WaitSeconds{kStepWait};
    if (AdsController::Instance) AdsController::Instance->InitIronsource();
    InitFacebook();
}

tf::Routine RouteController::DoInitFirebase() {
    if (FirebaseManager* firebase = FirebaseManager::Instance()) {
        firebase->InitFirebase([] {
            if (Instance) Instance->CheckUpdate();
        });
    }
    co_await tf::NextFrame{};
}

// Reached from both the boot timer and the Firebase callback, in either order. The flag is set
// before any work and is not cleared here, so the first caller decides and the second returns at
// once.
void RouteController::CheckUpdate() {
    if (checkingUpdate) return;
    checkingUpdate = true;
    if (ForceUpdate()) {
        // The boot ends here: InitDone stays false behind the prompt.
        if (UIManager::Instance) UIManager::Instance->ShowPopup<UIUpdate>();
        return;
    }
    checkedUpdate = true;
    GatherConsent(InitAdmob());
}

// Takes ownership of the follow-up and passes it to the consent routine. Without a UMP instance
// the follow-up is dropped and the error is logged.
void RouteController::GatherConsent(tf::Routine followUp) {
    if (!UMP::Instance) {
        tf::Log::Error("UMP AdmobConsentController NULL");
        return;
    }
    StartRoutine(UMP::Instance->DOGatherConsent(std::move(followUp)));
}

bool RouteController::ForceUpdate() const {
    if (!DataManager::Instance) return false;
    const std::string& text = DataManager::Instance->player().remoteConfig.Version;
    const std::optional<AppVersion> min = AppVersion::Parse(text);
    if (!min) {
        // A bad remote value must not lock every player out.
        tf::Log::Warning(
            fmt::format("[Route] the remote minimum version '{}' is not a version; no update asked", text));
        return false;
    }
    if (logDebug)
        tf::Log::Info(fmt::format("Local version: {};\nMin version: {}", CurrentVersion.Components(),
                                  min->Components()));
    // The comparison is strict, so a build equal to the minimum version is let in.
    return CurrentVersion < *min;
}

tf::Routine RouteController::InitAdmob() {
    co_await tf::WaitSeconds{kStepWait};
    if (AdsController::Instance) AdsController::Instance->InitSplashInter();
}

tf::Routine RouteController::InitGoogleAds() {
    co_await tf::WaitSeconds{kStepWait};
    if (AdsController::Instance) AdsController::Instance->InitGoogleAds();
}

void RouteController::InitFacebook() {
    if (!social) return;
    if (social->IsInitialized()) {
        social->ActivateApp();
        return;
    }
    // The callback may come after the router is gone, so it goes through `Instance` instead of
    // capturing `this`.
    social->Init(
        [] {
            if (Instance && Instance->logDebug) tf::Log::Info("[Facebook] Init facebook Completed");
        },
        [](bool) {});
}

bool RouteController::UseNativeBanner() const {
    return AdsController::Instance && !AdsController::Instance->useSmallBanner;
}

void RouteController::ShowNativeDefault() {
    if (AdsController::Instance) AdsController::Instance->RequestNativeDefault(bannerAd);
}

// Opens at most one gate per call, language before age. Showing either sets `firstLoad`, which
// keeps a later call from opening the age gate in the same run. With no player data or no popup
// manager both gates are skipped and the game opens directly.
void RouteController::GetUserInfo() {
    const PlayerModel* player = DataManager::Instance ? &DataManager::Instance->player() : nullptr;
    if (ShowLanguage && player && !player->chooseLang && UIManager::Instance) {
        firstLoad = true;
        UIManager::Instance->ShowPopup<UILanguage>();
        return;
    }
    if (!firstLoad && ShowAge && player && !player->chooseAge && UIManager::Instance) {
        firstLoad = true;
        UIManager::Instance->ShowPopup<UISelectAge>();
        return;
    }
    InitGame();
}

// Called from GetUserInfo when no gate is due, and by the age screen through the callback set in
// BuildCanvas.
void RouteController::InitGame() {
    if (AudioController::Instance) AudioController::Instance->BackGround();
    if (AdsController* ads = AdsController::Instance) {
        ads->gameLoaded = true;
        if (UseNativeBanner()) {
            // Restarts the refresh interval that Update measures, so the banner requested here
            // gets its full time.
            _startTime = time().time;
            ShowNativeDefault();
        } else {
            ads->ShowSmallBanner();
        }
    }
    if (DataManager* data = DataManager::Instance) {
        // The GetPopup test comes before the early return, so a canvas without the daily screen
        // still reaches the garage.
        if (data->ShowDaily() && UIManager::Instance && UIManager::Instance->GetPopup<UIDaily>()) {
            UIManager::Instance->ShowPopup<UIDaily>(-1.0f);
            return;
        }
        if (data->player().dailyGacha > 0 && UIManager::Instance &&
            UIManager::Instance->GetPopup<UIGacha>()) {
            data->player().isLuckySpinCustom = false;
            UIManager::Instance->ShowPopup<UIGacha>(-1.0f);
        }
    }
    StartGarage();
}

void RouteController::StartGarage() {
    if (UIManager::Instance) UIManager::Instance->ShowPopup<UIGarage>();
    if (AudioController::Instance) AudioController::Instance->ScaleMusic(1);
}

void RouteController::PrepareGarage() {
    if (switchInProgress) return;
    // Set before the routine starts, so a second tap in the same frame is already refused.
    // StartLevel uses the same flag.
    switchInProgress = true;
    StartRoutine(SwitchToGarage());
}

void RouteController::StartLevel(const RaceRequest& request) {
    if (switchInProgress) return;
    switchInProgress = true;
    StartRoutine(SwitchToRace(request));
}

tf::Routine RouteController::SwitchToGarage() {
    ShowLoading();
    // Done before the load below, which unloads the race scene.
    if (LevelController::Instance) LevelController::Instance->ClearBike();
    co_await SceneHelper::DOLoadScene(garageScene);
    switchInProgress = false;
    co_await tf::WaitSeconds{kGarageSettle};
    StartGarage();
}

// Fills just the lists the caller left empty. A ghost or run that cannot be loaded leaves its list
// empty, and the race starts without it.
void RouteController::AddGhosts(RaceRequest& request) {
    if (!GhostsEnabled(engine().prefs())) return;
    if (request.ghosts.empty())
        if (auto ghost = LoadLevelGhost(engine().resources(), engine().app().persistentDataPath, request.mode,
                                        request.level))
            request.ghosts.push_back(std::move(*ghost));
    if (request.opponents.empty())
        if (auto run = LoadBuiltInGhost(engine().resources(), request.mode, request.level))
            request.opponents = MakeOpponents(
                *run, FakePlayerManager::Ensure(engine()).GetFakeUserData(RaceRequest::kMaxOpponents));
}

// Takes the request by value: the routine outlives StartLevel's reference, and AddGhosts changes
// this copy. The copy also stays alive while the race's own StartLevel routine uses it.
tf::Routine RouteController::SwitchToRace(RaceRequest request) {
    AddGhosts(request);
    ShowLoading();
    // Halves the music scale for the race; StartGarage sets it back to 1.
    if (AudioController::Instance) AudioController::Instance->ScaleMusic(0.5f);
    co_await SceneHelper::DOLoadScene(raceScene);
    switchInProgress = false;
    // DOLoadScene hands no result back to an awaiting routine, so a failed load shows up here as a
    // missing controller.
    if (LevelController::Instance) {
        co_await LevelController::Instance->StartLevel(request);
    } else {
        tf::Log::Error("[Route] the race scene has no race controller");
    }
}

void RouteController::OnScoreComplete() {
    if (DataManager::Instance) DataManager::Instance->wallet().goldWinLevel = 0;
}

void RouteController::Update() {
    if (checkNetwork && Online(engine())) {
        // Cleared first, so coming online triggers this once and not on each later frame.
        checkNetwork = false;
        GatherConsent(InitGoogleAds());
    }
    const AdsController* ads = AdsController::Instance;
    // Requests a new native banner when the remote interval has passed. With `_startTime` at 40
    // and an interval of 30, the next request comes on the first frame at 70 or later. Time
    // offline counts too, so an overdue request goes out as soon as the network is back.
    if (UseNativeBanner() && Online(engine()) && ads && ads->gameLoaded && DataManager::Instance &&
        time().time - _startTime >= DataManager::Instance->player().remoteConfig.TimeLoadNative) {
        _startTime = time().time;
        ShowNativeDefault();
    }
}

} // namespace Pellam
