#include "Display.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace {

bool Set(const char* v) { return v != nullptr && *v != '\0'; }

// Can the platform named by one entry of QT_QPA_PLATFORM ("name" or "name:options")
// start with the display servers at hand?
bool PlatformUsable(std::string_view entry, bool x11, bool wayland) {
  const std::string_view name = entry.substr(0, entry.find(':'));
  if (name == "xcb") return x11;
  if (name.substr(0, 7) == "wayland") return wayland;  // wayland, wayland-egl, ...
  // Headless and framebuffer platforms, and any platform this check does not
  // know: those report their own problems.
  return !name.empty();
}

}  // namespace

std::string NoDisplayMessage(const char* display, const char* waylandDisplay, const char* qpaPlatform,
                             const char* programPath) {
  const bool x11 = Set(display), wayland = Set(waylandDisplay);
  if (Set(qpaPlatform)) {
    // A list ("wayland;xcb") is tried in order: one usable entry is enough.
    std::string_view list(qpaPlatform);
    for (;;) {
      const std::size_t semi = list.find(';');
      if (PlatformUsable(list.substr(0, semi), x11, wayland)) return {};
      if (semi == std::string_view::npos) break;
      list.remove_prefix(semi + 1);
    }
  } else if (x11 || wayland) {
    return {};
  }
  const std::string program = Set(programPath) ? programPath : "progresswheel";
  return "No display found (DISPLAY and WAYLAND_DISPLAY are not set): run it on a desktop, under Xvfb with "
         "`xvfb-run -a " + program + "`, or headless with QT_QPA_PLATFORM=offscreen.";
}

std::string NoDisplayMessage(const char* programPath) {
  return NoDisplayMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("QT_QPA_PLATFORM"),
                          programPath);
}
