#pragma once
/// CheckPoint: on a checkpoint's trigger. When a bike enters it, the race controller takes the
/// bike's position as the save position (if the race is playing) and the checkpoint's object is
/// deactivated: it fires once per race either way. Other bodies (bridge planks) pass unnoticed.

#include "engine/Component.h"

namespace Pellam {

class CheckPoint : public tf::Component {
protected:
    void OnTriggerEnter2D(tf::Collider2D& other) override;
};

} // namespace Pellam
