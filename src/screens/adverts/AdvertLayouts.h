#pragma once
/// Layouts of the advert popups, each made inactive under `parent` as every popup starts: the
/// native banner (a strip along the bottom of the safe area: icon, headline, body, rating, call to
/// action, the "Ad" label and the first-tap overlay), the native full-screen panel (a card with
/// the picture, icon, words and call to action over a dark screen, a spinner while the advert
/// loads and the countdown close button), the gate's opening native card (an upright card at the
/// right edge of its screen: icon, words, rating and call to action) and the interstitial countdown
/// (a ring emptying round the seconds left).

namespace tf {
class SceneObject;
}

namespace Pellam {

class AdNativePanel;
class UILoadingAds;

AdNativePanel& BuildNativeBanner(tf::SceneObject& parent);
/// Made and shown at once (the controller asks for one when an interstitial is missing).
AdNativePanel& BuildNativeInter(tf::SceneObject& parent);
AdNativePanel& BuildNativeOpen(tf::SceneObject& parent);
UILoadingAds& BuildLoadingAds(tf::SceneObject& container);

} // namespace Pellam
