#pragma once
/// RouteController: the router of the main scene. It boots the game (saved data, remote settings,
/// the garage scene, the version check, consent and adverts, the gates) and then switches between
/// the garage and race scenes, each switch covered by the loading popup. One per run: the first
/// created is `Instance` and survives scene changes; a later one destroys its own object.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "boot/AppVersion.h"
#include "data/RaceRequest.h"
#include "ui_kit/Navigator.h"

#include <string>

namespace tf {
class ISocial;
}

namespace Pellam {

class AdNativePanel;

class RouteController : public tf::Component, public Navigator {
public:
    static inline RouteController* Instance = nullptr;

    std::string garageScene = "1_GarageScene";
    std::string raceScene = "2_RaceScene";
    bool ShowLanguage = true;
    bool UseMrecLanguage = true;
    bool ShowAge = true;
    bool logDebug = false;
    AppVersion CurrentVersion;
    bool sceneLoaded = false; ///< the first garage load finished, with its success flag
    bool checkedUpdate = false;
    bool checkNetwork = false; ///< booted offline, watching for the network
    float _startTime = 0;      ///< game time of the last native banner request
    float timeWaitRemote = 2.5f;
    bool checkingUpdate = false;
    bool firstLoad = false; ///< a gate screen was shown in this run
    AdNativePanel* bannerAd = nullptr; ///< the native banner of the main canvas (not owned)

    bool InitDone() const { return sceneLoaded && checkedUpdate; }
    bool UseNativeBanner() const;
    bool switching() const { return switchInProgress; }

    /// After the boot loading screen: the gates, then InitGame.
    void GetUserInfo();
    /// Opens the game after the gates: music, banner, then daily reward, card draw or garage.
    void InitGame();
    /// Switches to the garage scene (ignored while a switch runs).
    void PrepareGarage() override;
    /// Switches to the race scene and starts the requested race (ignored while a switch runs).
    void StartLevel(const RaceRequest& request) override;
    void ShowNativeDefault();
    /// The social SDK the boot initialises (not owned; may be null).
    void SetSocial(tf::ISocial* sdk) { social = sdk; }

    ~RouteController() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    tf::Routine StartGame();
    tf::Routine DoInitFirebase();
    void CheckUpdate();
    bool ForceUpdate() const;
    tf::Routine InitAdmob();
    tf::Routine InitGoogleAds();
    /// Consent first; `followUp` starts the adverts once they may be requested.
    void GatherConsent(tf::Routine followUp);
    void InitFacebook();
    void StartGarage();
    tf::Routine SwitchToGarage();
    /// The level's ghost and the opponents, unless the request has them or the setting is off.
    void AddGhosts(RaceRequest& request);
    tf::Routine SwitchToRace(RaceRequest request);
    void OnScoreComplete();

    bool switchInProgress = false;
    bool subscribed = false;
    tf::ISocial* social = nullptr;
};

} // namespace Pellam
