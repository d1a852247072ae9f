/*
 * Runs the showroom as a small state machine over the data service's catalogue. ChangeState picks
 * the kind of item being browsed and loads the equipped one; Step moves from the item on show to
 * its neighbour. Both end in LoadCar or LoadCustom, which raise the event that parts and screens
 * listen to, and then scroll the matching list through FocusList. LoadCar replaces the bike copy
 * itself, while LoadCustom leaves the swap to the mounted parts that hear its event.
 */
#include "garage/GarageController.h"

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "garage/GarageCustomizeLists.h"
#include "kits/bike/BikeRig.h"
#include "ui/ScrollViewFocus.h"

#include <fmt/format.h>

namespace Pellam {
namespace {

constexpr float kFocusSpeed = 5.0f;

/// Which list shows items of a state (bikes are list 0); -1: none.
int ListOf(CUSTOMIZE_SELECT state) {
    switch (state) {
    case CUSTOMIZE_SELECT::Char:
        return 1;
    case CUSTOMIZE_SELECT::Helmet:
        return 2;
    case CUSTOMIZE_SELECT::Wheel:
        return 3;
    default:
        return -1;
    }
}

} // namespace

void GarageController::Awake() {
    Instance = this;
}

void GarageController::OnDestroy() {
    // A newer controller may already have taken Instance, and must keep it.
    if (Instance == this) Instance = nullptr;
}

void GarageController::Start() {
    DataManager* data = DataManager::Instance;
    if (data && data->dataLoaded) _player = &data->player();
    InitGarage();
}

void GarageController::InitGarage() {
    DataManager* data = DataManager::Instance;
    if (!data) {
        tf::Log::Error("[GarageController] no data service: the garage stays empty");
        return;
    }
    CurrentCar = data->CurrentCar();
    CurrentChar = data->CurrentChar();
    CurrentHelmet = data->CurrentHelmet();
    CurrentWheels = data->CurrentWheel();
    // ChangeState below loads the equipped bike again when it changes the state; the copy is kept
    // then, and only the event and the scroll repeat.
    if (CurrentCar) LoadCar(*CurrentCar);
    ChangeState(CUSTOMIZE_SELECT::Car, false);
}

void GarageController::ChangeState(CUSTOMIZE_SELECT newState, bool force) {
    if (!force && newState == currentState) return;
    currentState = newState;
    // Listeners run before anything is loaded: they see the new currentState but still the
    // previous items on show.
    OnStateChange.Raise(newState, force);
    DataManager* data = DataManager::Instance;
    if (!data) return;
    CarModel* equipped = data->CurrentCar();
    // An unlocked bike that is only being previewed stays on show while parts are browsed; a
    // locked one gives way. This comes before LoadCustom, so that the part item reaches the bike
    // that remains.
    if (CurrentCar && !CurrentCar->Unlock && equipped) LoadCar(*equipped);
    CustomModel* item = nullptr;
    switch (newState) {
    case CUSTOMIZE_SELECT::Car:
        if (equipped) LoadCar(*equipped);
        return;
    case CUSTOMIZE_SELECT::Char:
        item = data->CurrentChar();
        break;
    case CUSTOMIZE_SELECT::Helmet:
        item = data->CurrentHelmet();
        break;
    case CUSTOMIZE_SELECT::Wheel:
        item = data->CurrentWheel();
        break;
    case CUSTOMIZE_SELECT::None:
        return;
    }
    if (item) LoadCustom(*item);
}

void GarageController::LoadCar(CarModel& carModel) {
    // With bike 2 on show, asking for 3 destroys the copy and makes a new one, while asking for 2
    // again keeps it. CarObject must be cleared here, as the next block makes a copy only when it
    // is null.
    if (CarObject && (!CurrentCar || CurrentCar->ID != carModel.ID)) {
        engine().Destroy(*CarObject);
        CarObject = nullptr;
    }
    if (!CarObject) {
        // Also when nothing was on show (a copy that failed before): show the bike asked for.
        CurrentCar = &carModel;
        CarObject = engine().Instantiate(CurrentCar->Source, carHolder ? &carHolder->gameObject() : nullptr);
        if (CarObject) {
            CarObject->transform().SetPosition({0, 0, 0});
            CarObject->transform().SetRotation({1, 0, 0, 0});
            // A showroom bike stands still on its stand.
            if (auto* rig = CarObject->GetComponent<tf::BikeRig>()) rig->SetSimulated(false);
        } else {
            tf::Log::Error(fmt::format("[GarageController] no bike template at \"{}\"", CurrentCar->Source));
        }
    }
    // CurrentCar is set by now on every path. The event is also raised when the copy was kept or
    // its template was missing, so it does not prove that a bike is on show.
    OnCarLoaded.Raise(CurrentCar->ID);
    FocusList(0, carModel.ID);
}

void GarageController::LoadCustom(CustomModel& customModel) {
    OnCustomLoaded.Raise(customModel);
    // The record is chosen by currentState, not by the item's Type, so callers must pass an item
    // of the current kind. ChangeState sets the state before it loads for this reason.
    switch (currentState) {
    case CUSTOMIZE_SELECT::Wheel:
        CurrentWheels = &customModel;
        break;
    case CUSTOMIZE_SELECT::Helmet:
        CurrentHelmet = &customModel;
        break;
    case CUSTOMIZE_SELECT::Char:
        CurrentChar = &customModel;
        break;
    default:
        return;
    }
    FocusList(ListOf(currentState), customModel.ID);
}

void GarageController::NextCar() {
    Step(+1);
}

void GarageController::PreCar() {
    Step(-1);
}

// Counts from the item on show, not from the equipped one, so repeated presses walk on through the
// catalogue. With no item on show there is no starting point and nothing happens.
void GarageController::Step(int offset) {
    DataManager* data = DataManager::Instance;
    if (!data) return;
    auto load = [this](CustomModel* item) {
        if (item) LoadCustom(*item);
    };
    switch (currentState) {
    case CUSTOMIZE_SELECT::Car:
        if (CurrentCar)
            if (CarModel* car = data->GetCar(CurrentCar->ID, offset)) LoadCar(*car);
        break;
    case CUSTOMIZE_SELECT::Char:
        if (CurrentChar) load(data->GetCharItem(CurrentChar->ID, offset));
        break;
    case CUSTOMIZE_SELECT::Helmet:
        if (CurrentHelmet) load(data->GetHelmetItem(CurrentHelmet->ID, offset));
        break;
    case CUSTOMIZE_SELECT::Wheel:
        if (CurrentWheels) load(data->GetWheelItem(CurrentWheels->ID, offset));
        break;
    case CUSTOMIZE_SELECT::None:
        break;
    }
}

CarModel* GarageController::GetCarActive() {
    DataManager* data = DataManager::Instance;
    return data && CurrentCar ? data->GetCar(CurrentCar->ID, 0) : nullptr;
}

void GarageController::FocusList(int list, int id) {
    if (!_uiGarageCustomize || list < 0) return;
    tf::ScrollRect* view = _uiGarageCustomize->ListView(list);
    tf::Transform* content = _uiGarageCustomize->ListContent(list);
    // ID 1 is tile 0. In a list holding 8 tiles so far, ID 9 gives index 8 and is skipped, as is
    // ID 0 with index -1.
    const int index = id - 1;
    // The list fills lazily: a tile that is not there yet is brought into view when it is made.
    if (!view || !content || index < 0 || static_cast<std::size_t>(index) >= content->childCount()) return;
    // One routine serves all the lists, so a new glide also ends one still running in another
    // list.
    if (focusRoutine != 0) StopRoutine(focusRoutine);
    focusRoutine =
        StartRoutine(tf::ScrollViewFocus::FocusOnItemCoroutine(*view, content->GetChild(index), kFocusSpeed));
}

} // namespace Pellam
