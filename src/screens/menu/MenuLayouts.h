#pragma once
/// Layouts of the menu popups, each made inactive under `container` with its handlers bound:
/// the settings (BtnPrevQuality, BtnNextQuality, BtnSound, BtnMusic, BtnControl, BtnDirect, BtnGhost, the
/// hidden BtnDebug over the title, BtnClose) and the level select (a masked grid of
/// "LevelItem_<level>" buttons, BtnPrevPage, BtnNextPage, BtnClose).

namespace tf {
class SceneObject;
}

namespace Pellam {

class UILevel;
class UISetting;

UISetting& BuildSetting(tf::SceneObject& container);
UILevel& BuildLevel(tf::SceneObject& container);

} // namespace Pellam
