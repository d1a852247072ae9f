#pragma once
// Ready-made particle looks of the game: dust at a crash, confetti at a win, coins flying to a
// counter, and the ride's own: wheel dust, landing puffs, crash sparks, speed streaks, flip
// sparkles. Each returns a definition to adjust further; textures are generated once and shared.
// Counts stay small: a phone draws them every frame.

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

/// A steady stream of dust kicked back from a spinning wheel, in the ground's `colour`; emits
/// while playing.
tf::ParticleSystemDef WheelDust(glm::vec4 colour);
/// Dust thrown sideways by a landing, in `colour`; Emit() a count that grows with the impact.
tf::ParticleSystemDef LandingPuff(glm::vec4 colour);
/// Hot sparks scattering and falling; Emit() them.
tf::ParticleSystemDef CrashSparks();
/// Thin white lines hanging in the air for a moment, so the track rushes past; emits while playing.
tf::ParticleSystemDef SpeedStreaks();
/// A ring of gold glints around the bike; Emit() them.
tf::ParticleSystemDef FlipSparkle();

/// A soft round dot, white with alpha falling to the rim (`size` pixels square).
std::shared_ptr<const tf::ImageData> SoftDot(int size = 32);
/// A gold coin with a darker rim.
std::shared_ptr<const tf::ImageData> Coin(int size = 32);

} // namespace Pellam::ParticlePresets
