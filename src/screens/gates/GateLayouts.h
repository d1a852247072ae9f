#pragma once
/// Layouts of the gate and prompt popups, each made inactive under `container` with its handlers
/// bound: the age gate (BtnPre, BtnNext, BtnDone, the countdown), the rating prompt (BtnRate,
/// BtnNoThanks) and the update prompt (BtnUpdate).

namespace tf {
class SceneObject;
}

namespace Pellam {

class UIRate;
class UISelectAge;
class UIUpdate;

UISelectAge& BuildSelectAge(tf::SceneObject& container);
UIRate& BuildRate(tf::SceneObject& container);
UIUpdate& BuildUpdate(tf::SceneObject& container);

} // namespace Pellam
