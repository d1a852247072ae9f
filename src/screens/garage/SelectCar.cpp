/*
 * Binds one catalogue bike to a tile and passes taps on to the garage controller. SetData keeps a
 * pointer to the record, so the record must outlive the tile, and ReloadData repeats the binding
 * to pick up a changed Unlock flag.
 */
#include "screens/garage/SelectCar.h"

#include "data/catalogue/CarModel.h"
#include "engine/SceneObject.h"
#include "garage/GarageController.h"
#include "screens/garage/GarageThumbs.h"
#include "ui/Image.h"

namespace Pellam {

void SelectCar::SetData(CarModel& carModel) {
    currentCar = &carModel;
    if (carThumb) {
        carThumb->sprite = ThumbOf(carModel);
        carThumb->color =
            carModel.Unlock ? glm::vec4(1) : glm::vec4(100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1);
    }
    if (carLock) carLock->gameObject().SetActive(!carModel.Unlock);
}

void SelectCar::OnClickCar() {
    if (GarageController::Instance && currentCar) GarageController::Instance->LoadCar(*currentCar);
}

void SelectCar::ReloadData() {
    if (currentCar) SetData(*currentCar);
}

} // namespace Pellam
