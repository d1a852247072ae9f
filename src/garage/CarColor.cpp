/*
 * Turns two events into one paint step: each handler looks up a colour item in the data service,
 * and Paint writes its colour code into the mesh's material. The subscriptions last from OnEnable
 * to OnDisable.
 */
#include "garage/CarColor.h"

#include "data/DataManager.h"
#include "garage/BikePaintEvents.h"
#include "render/MeshRenderer.h"

namespace Pellam {
namespace {

// Our materials are plain colours: the item's material is its colour code.
void Paint(tf::MeshRenderer* mesh, const CustomModel* colour) {
    // An unset mesh or a null item leaves the present colour untouched.
    if (mesh && colour) mesh->material.color = colour->ColorCode;
}

} // namespace

void CarColor::OnEnable() {
    carHandle = BikePaintEvents::OnCarLoaded.Add([this](int carId) { OnChangeCar(carId); });
    colorHandle = BikePaintEvents::OnColorSelect.Add([this](int colorId) { OnChangeColor(colorId); });
}

// The handlers capture this component, so they must not stay subscribed after it is gone.
void CarColor::OnDisable() {
    BikePaintEvents::OnCarLoaded.Remove(carHandle);
    BikePaintEvents::OnColorSelect.Remove(colorHandle);
}

void CarColor::OnChangeCar(std::int32_t carId) {
    if (DataManager* data = DataManager::Instance) Paint(colorMesh, data->BaseColor(carId));
}

void CarColor::OnChangeColor(std::int32_t colorId) {
    if (DataManager* data = DataManager::Instance) Paint(colorMesh, data->GetColor(colorId));
}

} // namespace Pellam
