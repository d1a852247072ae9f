// Compiled into sanitizer builds of programs that open a GL window (target tf_render_leak_quirks).
// Mesa, SDL, D-Bus, PulseAudio, GLib (loaded with HarfBuzz) and the dynamic loader keep some allocations
// until exit on purpose. Two things hide where those came from: Mesa's driver is unloaded before
// LeakSanitizer looks, and scanning the thread-local storage of LLVM (used by the driver) crashes
// LeakSanitizer's own thread. So the driver
// stays loaded, thread-local storage is not scanned, and the suppressions drop exactly these
// libraries' allocations (including the ones only thread-local storage still points at). Leaks made
// by our own code are still reported.
#include <dlfcn.h>
#include <initializer_list>
#include <unistd.h>

namespace {

[[maybe_unused]] const bool driverPinned = [] {
    for (const char* library :
         {"/lib/x86_64-linux-gnu/libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
          "/lib/aarch64-linux-gnu/libglapi.so.0", "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so"})
        if (access(library, F_OK) == 0) dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}();

} // namespace

extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libglapi.so\n"
           "leak:libSDL2-2.0.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libpulse.so\n"
           "leak:_dl_map_object_deps\n"
           "leak:add_to_global_resize\n"
           "leak:_dlerror_run\n";
}
