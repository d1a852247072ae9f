#pragma once
/// PcmData: decoded audio as interleaved signed 16-bit samples.
/// `samples.size()` is frames() * channels; an empty value has no channels.

#include <cstdint>
#include <vector>

namespace tf {

struct PcmData {
    int channels = 0;
    int frequency = 0; ///< frames per second
    std::vector<std::int16_t> samples;

    std::int64_t frames() const {
        return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
    }
};

} // namespace tf
