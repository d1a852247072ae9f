/*
 * Builds the main scene in one pass, creating an object for each service and handing it what the
 * setup supplies. Components wake only once the whole scene exists, so the setters called here
 * take effect before Awake runs.
 */
#include "shell/boot/MainScene.h"

#include "data/DataManager.h"
#include "data/catalogue/CatalogueLoader.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "input/Input.h"
#include "services/FirebaseManager.h"
#include "shell/MainCanvas.h"
#include "shell/audio/AudioService.h"
#include "shell/boot/RouteController.h"
#include "shell/boot/SceneHelper.h"
#include "shell/boot/UIInit.h"

namespace Pellam {

void BuildMainScene(tf::Engine& engine, const MainSceneSetup& setup) {
    auto& data = engine.CreateObject("DataManager").AddComponent<DataManager>();
    data.SetCatalogue(LoadCatalogue(engine.resources()));
    // The setup's saveStore is a factory: it is called once, here, and an empty one leaves the
    // data manager without a store set by this function.
    if (setup.saveStore) data.SetSaveStore(setup.saveStore());
    engine.CreateObject("FirebaseManager").AddComponent<FirebaseManager>().SetServices(setup.firebase);
    BuildAudioService(engine);
    BuildMainCanvas(engine, setup.autopilot);
    // Components of a scene being built wake when the whole scene exists.
    engine.CreateObject("SceneHelper").AddComponent<SceneHelper>();
    engine.CreateObject("RouteController").AddComponent<RouteController>().SetSocial(setup.social);
    engine.CreateObject("UIInit").AddComponent<UIInit>();
    if (setup.autoplay) {
        // A missing input system costs only the autoplay: the rest of the scene is already built
        // and stays usable.
        if (tf::Input* input = engine.FindSystem<tf::Input>())
            engine.CreateObject("Autoplay").AddComponent<AutoplayPlayer>(*input, *setup.autoplay);
        else
            tf::Log::Error("[App] autoplay needs the input system: nobody taps the screens");
    }
}

} // namespace Pellam
