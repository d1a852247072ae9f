#pragma once
/// FinishGoal: the finish line. Needs a trigger collider on its object; the first time a collider
/// of a BikeRig enters it, OnGoalReached is raised, once, until ResetGoal.

#include "engine/Component.h"
#include "engine/Event.h"

namespace tf {

class FinishGoal : public Component {
public:
    Event<> OnGoalReached;

    bool reached() const { return isReached; }
    void ResetGoal() { isReached = false; }

protected:
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    bool isReached = false;
};

} // namespace tf
