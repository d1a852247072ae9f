#pragma once
/// The game's sound effects, each made from scratch by one recipe.

#include "Synth.h"

namespace tf::soundgen {

/// Engine at idle revs: a whole number of firing cycles, so it loops without a seam and stays
/// below 3 kHz so playing it at up to twice the pitch still sounds like an engine.
Signal EngineLoop();
Signal Click();
Signal Coin();
/// The lucky wheel: ratchet ticks slowing down over the spin.
Signal Spin();
Signal Claim();
Signal Crash();
Signal Win();
Signal TimeUp();

} // namespace tf::soundgen
