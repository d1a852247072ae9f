#pragma once
/// Layouts of the end-of-race screens, each made inactive under `container` as every popup
/// starts, with their handlers bound: the complete screen (stars, four gold counters, the reward
/// offer and BtnNext), the fail screen (crash choices BtnContinue and BtnReplay, or the time-up
/// choice BtnReplay), the time-up screen (BtnContinue, BtnReplay) and the pause screen
/// (BtnContinue, BtnHome). The reward offer is BtnX3 (advert) or BtnClaim (free).

namespace tf {
class SceneObject;
}

namespace Pellam {

class UIComplete;
class UIFail;
class UIPause;
class UITimeUp;

UIComplete& BuildComplete(tf::SceneObject& container);
UIFail& BuildFail(tf::SceneObject& container);
UITimeUp& BuildTimeUp(tf::SceneObject& container);
UIPause& BuildPause(tf::SceneObject& container);

} // namespace Pellam
