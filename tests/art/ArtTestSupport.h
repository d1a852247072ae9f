#pragma once
// The real art content, loaded once per test program.

#include "art/ArtLibrary.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <string>

namespace Pellam::test {

inline const ArtLibrary& ContentArt() {
    static const ArtLibrary library = [] {
        tf::LogCapture quiet;
        return ArtLibrary::Load(tf::Resources(std::string(TRAILFLIP_SOURCE_DIR) + "/content"));
    }();
    return library;
}

} // namespace Pellam::test
