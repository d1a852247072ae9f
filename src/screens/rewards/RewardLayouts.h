#pragma once
/// Layouts of the reward screens, each made inactive under `container` as every popup starts, with
/// their handlers bound: the daily calendar (a row of day tiles under DailyContent, each taking its
/// own tap) and the spin screen (the wheel, BtnSpin with its video mark, the prize panel, the gold
/// won and BtnClose).

namespace tf {
class SceneObject;
}

namespace Pellam {

class UIDaily;
class UIGacha;

UIDaily& BuildDaily(tf::SceneObject& container);
UIGacha& BuildGacha(tf::SceneObject& container);

} // namespace Pellam
