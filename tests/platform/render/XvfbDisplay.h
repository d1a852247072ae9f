#pragma once
// Gives GL tests a display: the one in DISPLAY, or a private Xvfb server started for this test
// process (and stopped with it). Tests fail, never skip, when neither can be had.

#include <string>

namespace tf::test {

/// Ensures DISPLAY names a running X server. Returns an empty string or the reason it failed.
std::string EnsureDisplay();

} // namespace tf::test
