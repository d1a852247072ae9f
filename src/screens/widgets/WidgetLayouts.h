#pragma once
/// Layouts of the widget popups, each made inactive under `container` as every popup starts:
/// the toast (a message panel near the bottom edge, with a click when it has slid in) and the
/// notice (a dimmed screen with a message and an OK control bound to UINotify::OnDone).

namespace tf {
class SceneObject;
}

namespace Pellam {

class UINotify;
class UIToast;

UIToast& BuildToast(tf::SceneObject& container);
UINotify& BuildNotify(tf::SceneObject& container);

} // namespace Pellam
