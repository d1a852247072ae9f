#pragma once
/// RiderTrigger: on a rider bone with a trigger collider; hands that trigger's contacts to the rig.
/// Contacts that the other collider's contact filter turns off do not count: they are reported when
/// the filter lets them through (as an enter, then stays) and exit when they end.

#include "engine/Component.h"

#include <cstdint>
#include <vector>

namespace tf {

class BikeRig;
class Collider2D;

class RiderTrigger : public Component {
public:
    RiderTrigger(BikeRig& rig, Collider2D& trigger) : rig(rig), trigger(trigger) {}

protected:
    void OnTriggerEnter2D(Collider2D& other) override { Touch(other); }
    void OnTriggerStay2D(Collider2D& other) override { Touch(other); }
    void OnTriggerExit2D(Collider2D& other) override;

private:
    void Touch(Collider2D& other);

    BikeRig& rig;
    Collider2D& trigger;
    std::vector<std::uint64_t> reported; ///< colliders whose enter went to the rig
};

} // namespace tf
