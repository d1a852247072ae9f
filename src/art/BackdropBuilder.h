#pragma once
/// BackdropBuilder: the scenery behind a level, made in code from a theme's palette: three
/// silhouette layers (far, middle, near: mountains, hills, a town, mesas, pines or crystal spires by
/// theme), hazed toward the horizon colour with distance, a band of clouds and a sun (or a pale moon
/// over the night-purple GEM sky). Each layer is one unlit vertex-coloured mesh facing the camera
/// (-z) at z = 0; the caller places it at its depth, where the perspective gives the parallax.
/// The same inputs give the same meshes.

#include "art/ThemeArt.h"
#include "render/Mesh.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>

namespace Pellam {

enum class SkylineStyle { Mountains, SnowMountains, Hills, Dunes, Town, Mesas, Pines, Crystals };

struct BackdropLayer {
    SkylineStyle style = SkylineStyle::Hills;
    float depth = 60;  ///< metres behind the track
    float height = 20; ///< typical height of the features above the baseline, metres
    float haze = 0.4f; ///< 0: the layer's own colour .. 1: the horizon colour
    float below = 40;  ///< metres the layer reaches under the baseline
};

inline constexpr int kBackdropLayers = 3;

/// The layers of `theme`, far to near.
std::array<BackdropLayer, kBackdropLayers> BackdropLayersOf(const ThemeArt& theme);

/// Metres of x the layer covers and the baseline y its features stand on; the layer runs from
/// `floorY` (low enough that nearer layers and the ground hide its lower edge) up to its skyline.
struct BackdropSpan {
    float fromX = -100, toX = 100;
    float baseY = 0;
    float floorY = -150;
};

tf::Mesh BuildBackdropLayer(const ThemeArt& theme, const BackdropLayer& layer, const BackdropSpan& span,
                            std::uint32_t seed);
/// Flat-bottomed cloud clusters between `span.baseY + low` and `span.baseY + high`.
tf::Mesh BuildClouds(const ThemeArt& theme, const BackdropSpan& span, float low, float high,
                     std::uint32_t seed);
/// A disc of `radius` with a halo fading into `skyBehind` (the sky's colour around it), centred on
/// the origin; opaque.
tf::Mesh BuildSun(const ThemeArt& theme, float radius, Rgba skyBehind);

} // namespace Pellam
