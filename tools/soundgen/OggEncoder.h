#pragma once
/// Ogg Vorbis encoding through libvorbisenc, with a fixed stream serial so the same samples give
/// the same file.

#include "audio/PcmData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tf::soundgen {

/// `quality` is libvorbis' VBR quality, -0.1..1. nullopt and a reason when encoding fails.
std::optional<std::vector<std::uint8_t>> EncodeOgg(const PcmData& pcm, float quality, std::string& error);

} // namespace tf::soundgen
