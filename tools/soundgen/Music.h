#pragma once
/// The background music: 16 bars at 120 beats per minute (32 s) that loop without a seam, since
/// every note tail and echo that runs past the end is folded back onto the start.

#include "Synth.h"

namespace tf::soundgen {

Signal MusicLoop();

} // namespace tf::soundgen
