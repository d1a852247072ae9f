#pragma once
/// CarColor: on the painted body. Answers the race controller's bike and colour events by giving
/// the body the colour of the bike's base colour item or of the chosen colour item. Nothing raises
/// those events yet, so the body keeps the paint its template gave it.

#include "engine/Component.h"
#include "engine/Event.h"

#include <cstdint>

namespace tf {
class MeshRenderer;
}

namespace Pellam {

class CarColor : public tf::Component {
public:
    tf::MeshRenderer* colorMesh = nullptr;

    void OnChangeCar(std::int32_t carId);
    void OnChangeColor(std::int32_t colorId);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    tf::EventHandle carHandle = 0;
    tf::EventHandle colorHandle = 0;
};

} // namespace Pellam
