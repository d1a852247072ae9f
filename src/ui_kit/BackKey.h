#pragma once
/// BackKey: whether a screen on display takes the back key (Esc, the phone's back key, gamepad B) for
/// itself, so the game does not treat it as leaving. Screens claim it while they are up. Main thread.

namespace Pellam::BackKey {

inline int claims = 0;
inline bool Claimed() {
    return claims > 0;
}

} // namespace Pellam::BackKey
