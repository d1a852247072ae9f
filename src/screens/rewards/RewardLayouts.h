#pragma once
/// Layouts of the reward screens, each made inactive under `container` as every popup starts, with
/// their handlers bound: the daily calendar (a row of day tiles under DailyContent, each taking its
/// own tap) and the spin screen (the wheel, BtnSpin with its video mark, the prize panel, the gold
/// won and BtnClose), the lucky box (the card draw: a row of cards under Cards, each with its
/// AdsButton2 below it, then BtnCollect and BtnClose) and the lucky board (a ring of tiles, made
/// under `parent` for the screen that hosts it).

namespace tf {
class SceneObject;
}

namespace Pellam {

class UIDaily;
class UIGacha;
class UILuckyBoard;
class UILuckyBox;

UIDaily& BuildDaily(tf::SceneObject& container);
UIGacha& BuildGacha(tf::SceneObject& container);
UILuckyBox& BuildLuckyBox(tf::SceneObject& container);
UILuckyBoard& BuildLuckyBoard(tf::SceneObject& parent);

} // namespace Pellam
