#pragma once
// AppInfo: application and device queries (version, identifier, data directory, network,
// screen and safe area, quality level, frame rate) and opening a web page.

#include <string>
#include <string_view>

namespace tf {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0; ///< pixels, origin bottom-left
};

class AppInfo {
public:
    /// The installed version, set by the build (for example "1.0.0").
    static std::string_view version();
    /// The store's build number of this version, set by the build.
    static int buildNumber();
    static std::string_view identifier() { return "com.pellam.trailflip"; }

    std::string persistentDataPath; ///< the data directory, without a trailing slash
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalArea;
    int screenWidth = 1280;
    int screenHeight = 720;
    SafeArea safeArea{}; ///< the window sets it; zero size: the whole screen is safe
    int targetFrameRate = 60;
    bool uncapped = false; ///< benchmarks: frames run back to back whatever targetFrameRate says
    int qualityLevel = 2;  ///< 0 Low, 1 Medium, 2 High, 3 Ultra; the renderer follows it each frame
    bool headless = false;

    /// Opens an http(s) page in the desktop's browser (no shell involved). Other schemes are
    /// refused; headless runs only log the address. Returns whether it was handed on.
    bool OpenURL(std::string_view url) const;

    /// $XDG_DATA_HOME/trailflip, or ~/.local/share/trailflip.
    static std::string DefaultDataDir();
};

} // namespace tf
