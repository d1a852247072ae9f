#pragma once
/// GarageController: the showroom of the garage scene (`Instance` while that scene is loaded). It
/// owns the bike copy on show under `carHolder` and the selection state, and tells the mounted
/// parts and the garage screens what it loaded. The state moves only through ChangeState; LoadCar
/// and LoadCustom never change it. The "Current..." records are a preview of the data service's
/// catalogue entries and may differ from the equipped ones while the player browses.

#include "data/catalogue/CarModel.h"
#include "data/catalogue/CustomModel.h"
#include "data/records/Enums.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace tf {
class SceneObject;
class Transform;
} // namespace tf

namespace Pellam {

class GarageCustomizeLists;
struct PlayerModel;

class GarageController : public tf::Component {
public:
    /// Set when a controller wakes (the last one wins); cleared when that one is destroyed.
    static inline GarageController* Instance = nullptr;

    tf::Transform* carHolder = nullptr; ///< parent of the bike copy; nullptr: a scene root

    tf::Event<int> OnCarLoaded;                      ///< after every LoadCar, with the bike's ID
    tf::Event<const CustomModel&> OnCustomLoaded;    ///< at the start of every LoadCustom
    tf::Event<CUSTOMIZE_SELECT, bool> OnStateChange; ///< (newState, force), by ChangeState

    CUSTOMIZE_SELECT currentState = CUSTOMIZE_SELECT::None;
    // Entries of the data service's working catalogue; nullptr until InitGarage.
    CarModel* CurrentCar = nullptr;
    CustomModel* CurrentChar = nullptr;
    CustomModel* CurrentHelmet = nullptr;
    CustomModel* CurrentWheels = nullptr;
    tf::SceneObject* CarObject = nullptr; ///< the bike copy on show
    PlayerModel* _player = nullptr;       ///< cached at Start when the data service has loaded
    bool firstLoad = false;               ///< not read by the controller
    /// The customize screen whose lists follow the item on show; nullptr until it registers.
    GarageCustomizeLists* _uiGarageCustomize = nullptr;

    /// Takes the equipped bike, rider, helmet and wheel, shows the bike, then ChangeState(Car).
    void InitGarage();
    /// Unless unchanged and not forced: sets the state, raises OnStateChange, replaces a locked
    /// bike on show by the equipped one, then loads the equipped item of the new state.
    void ChangeState(CUSTOMIZE_SELECT newState, bool force = false);
    /// Shows `carModel` (a new copy only when another bike was on show, or none), raises
    /// OnCarLoaded and scrolls the bike list to it. `carModel` must outlive the showroom (a
    /// catalogue entry of the data service).
    void LoadCar(CarModel& carModel);
    /// Raises OnCustomLoaded; in the rider, helmet or wheel state it becomes the item on show of
    /// that kind and its list scrolls to it. `customModel` must be a catalogue entry.
    void LoadCustom(CustomModel& customModel);
    /// The next / previous entry of the current state's kind, wrapping around the catalogue.
    void NextCar();
    void PreCar();
    /// The catalogue record of the bike on show, or nullptr.
    CarModel* GetCarActive();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Step(int offset);
    void FocusList(int list, int id);

    tf::RoutineId focusRoutine = 0; ///< the running list glide, stopped by the next one
};

} // namespace Pellam
