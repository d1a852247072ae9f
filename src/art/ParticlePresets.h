#pragma once
// Ready-made particle looks of the game: dust at a crash, confetti at a win, coins flying to a
// counter. Each returns a definition to adjust further; textures are generated once and shared.

#include "render/ParticleSystem.h"

#include <glm/glm.hpp>
#include <memory>

namespace Pellam::ParticlePresets {

/// A one-shot puff of brownish dust that swells and fades.
tf::ParticleSystemDef CrashDust();
/// A one-shot shower of tumbling paper bits in bright colours.
tf::ParticleSystemDef WinConfetti();
/// A one-shot burst of gold coins that ends at `target` (world position), if given.
tf::ParticleSystemDef FlyingCoins(std::optional<glm::vec3> target = std::nullopt);

/// A soft round dot, white with alpha falling to the rim (`size` pixels square).
std::shared_ptr<const tf::ImageData> SoftDot(int size = 32);
/// A gold coin with a darker rim.
std::shared_ptr<const tf::ImageData> Coin(int size = 32);

} // namespace Pellam::ParticlePresets
