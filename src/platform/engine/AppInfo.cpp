/*
 * Reports the build's version numbers, opens web pages through the desktop's opener program and
 * works out the default data directory from the environment.
 */
#include "engine/AppInfo.h"

#include "engine/Log.h"

#include <cstdlib>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tf {

std::string_view AppInfo::version() {
    return TRAILFLIP_VERSION;
}

int AppInfo::buildNumber() {
    return TRAILFLIP_BUILD_NUMBER;
}

bool AppInfo::OpenURL(std::string_view url) const {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    if (!web) {
        Log::Warning(fmt::format("[App] refused to open \"{}\": only web pages are opened", url));
        return false;
    }
    if (headless) {
        Log::Info(fmt::format("[App] open URL {}", url));
        return true;
    }
    std::string address(url);
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid = 0;
    // Zero means only that xdg-open was started; whether a page appeared isn't known here.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        Log::Warning(fmt::format("[App] cannot start xdg-open for {}", url));
        return false;
    }
    Log::Info(fmt::format("[App] open URL {}", url));
    return true;
}

std::string AppInfo::DefaultDataDir() {
    // An empty variable counts as unset. "/data" gives "/data/trailflip"; with HOME missing as
    // well, the path is relative, "./.local/share/trailflip".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/trailflip";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/trailflip";
}

} // namespace tf
