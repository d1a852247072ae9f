#pragma once
/// The main scene "0_MainScene": the data service, the Firebase manager, the audio service, the UI
/// canvas with every popup, the scene loader, the router and UIInit. It is never unloaded.

#include "boot/autoplay/AutoplayPlayer.h"
#include "boot/autoplay/ButtonWalker.h"
#include "data/ISaveStore.h"
#include "race/screen/AutopilotSeat.h"
#include "services/FirebaseServices.h"

#include <functional>
#include <memory>
#include <optional>

namespace tf {
class Engine;
class IAdService;
class IAttribution;
class IConsent;
class IConsentFormPresenter;
class IReview;
class IReviewPresenter;
class IHouseAdPresenter;
class IHouseAdViews;
class ISocial;
} // namespace tf

namespace Pellam {

struct MainSceneSetup {
    tf::FirebaseServices firebase;           ///< not owned; missing services are skipped
    tf::ISocial* social = nullptr;           ///< not owned; may be null
    tf::IAdService* ads = nullptr;           ///< not owned; null: no advert loads
    tf::IAttribution* attribution = nullptr; ///< not owned; may be null
    /// Set: the advert network draws its own adverts; the main scene's stage is handed to it here
    /// (and nullptr when the stage goes).
    std::function<void(tf::IHouseAdPresenter*)> houseAdverts;
    /// Set: the advert network's banner views and native adverts are drawn by the main scene's
    /// banner stage, handed to it here (and nullptr when the stage goes).
    std::function<void(tf::IHouseAdViews*)> houseViews;
    tf::IConsent* consent = nullptr; ///< not owned; null: a build without a consent platform
    /// Set: the consent platform draws its forms with the game's; the stage is handed to it here.
    std::function<void(tf::IConsentFormPresenter*)> consentForm;
    tf::IReview* review = nullptr; ///< not owned; null: the rating prompt opens the store page
    /// Set: the review flow's card is drawn by the game; the stage is handed to it here.
    std::function<void(tf::IReviewPresenter*)> reviewCard;
    /// Set: the bike rides itself (the in-race screen drives with it).
    AutopilotSeat::DriverFactory autopilot;
    /// Set: the built-in player taps through the screens (needs the engine's Input system).
    std::optional<AutoplayOptions> autoplay;
    std::optional<WalkOptions> walk; ///< set: the built-in tester taps every button instead
    /// Set: where the save file goes instead of the data directory (tests).
    std::function<std::unique_ptr<ISaveStore>()> saveStore;
};

/// Fills the scene being built. `setup`'s services must outlive the scene.
void BuildMainScene(tf::Engine& engine, const MainSceneSetup& setup);

} // namespace Pellam
