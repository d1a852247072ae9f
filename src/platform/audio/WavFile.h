#pragma once
/// RIFF WAVE reading and writing. Reads PCM 8/16/24/32-bit and IEEE float 32-bit, mono or stereo,
/// into 16-bit PCM; writes 16-bit PCM. Damaged or unsupported files give nullopt and a reason.

#include "audio/PcmData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tf {

std::optional<PcmData> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error);

/// A complete 16-bit PCM WAVE file of `pcm`.
std::vector<std::uint8_t> EncodeWav(const PcmData& pcm);

} // namespace tf
