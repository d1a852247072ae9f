#pragma once
/// The popup classes the race shows besides the in-race screen. They are declared only: the race
/// reaches them through the popup manager, which needs no more than the class's name.

namespace Pellam {

class UIIngame;
class UITimeUp;
class UIFail;
class UIComplete;
class UIPause;

} // namespace Pellam
