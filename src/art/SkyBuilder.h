#pragma once
/// SkyBuilder: a theme's sky as a vertical gradient from skyBottom (at the horizon) to skyTop,
/// eased so most of the sky shows the top colour. As an image (rows bottom to top, opaque) for a
/// sprite or backdrop, or as a vertex-coloured quad mesh facing the camera (-z), centred on x.

#include "art/ThemeArt.h"
#include "render/DrawList2D.h"
#include "render/Mesh.h"

#include <glm/glm.hpp>

namespace Pellam {

/// The gradient's colour at `height` 0 (bottom) .. 1 (top).
Rgba SkyColourAt(const ThemeArt& theme, float height);

/// An image `width` x `height` pixels (at least 1 x 2).
tf::ImageData BuildSkyImage(const ThemeArt& theme, int width = 4, int height = 256);

/// A quad of `size` (x wide, y tall) from y = 0 up, split into `bands` rows of vertex colours.
tf::Mesh BuildSkyMesh(const ThemeArt& theme, glm::vec2 size, int bands = 8);

} // namespace Pellam
