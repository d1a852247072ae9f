#pragma once
/// PropBuilder: the track-side props of a theme, low-poly and flat shaded like the plants. A rock
/// spot is sandstone on the beach, a mossy boulder in the forest, a crate stack in autumn, a crystal
/// cluster on GEM and a snow-capped rock in winter; signs are a post with an arrow board in the
/// theme's accent colour; fences are split rails; boulders (canyon floors) are plain rock in any theme.
/// Origin on the ground, +y up, facing -z; `variant` picks among a few shapes. The same inputs give the same
/// mesh.

#include "art/MeshBuilder.h"
#include "art/ThemeArt.h"

namespace Pellam {

enum class PropKind { Rock, Sign, Fence, Boulder };

/// Appends the prop to `builder`, placed by `xf`.
void AddProp(MeshBuilder& builder, const ThemeArt& theme, PropKind kind, int variant, const glm::mat4& xf);

} // namespace Pellam
