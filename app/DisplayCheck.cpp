/*
 * Decides, before Qt starts, whether a window can be shown. DisplayAvailable takes the X display
 * from -display or DISPLAY and the platform list from -platform or QT_QPA_PLATFORM, then probes
 * each ';'-separated entry through PlatformAvailable. X is probed by opening an xcb connection and
 * Wayland by connecting to the compositor's socket; both are closed at once.
 */
#include "app/DisplayCheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace orvanta {

namespace {

// An unset variable and an empty one both come back as "", which every caller treats as absent.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The value of a Qt command-line option ("-platform x" or "--platform x"); "" when absent.
std::string OptionValue(int argc, const char* const* argv, std::string_view option) {
    // An option in the last place has no value after it and is ignored; "--platform" loses one
    // dash to match "-platform", while a bare "--" is left alone.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.size() > 2 && arg.substr(0, 2) == "--") {
            arg.remove_prefix(1);
        }
        if (arg == option) {
            return argv[i + 1];
        }
    }
    return {};
}

bool XDisplayAnswers(const std::string& display) {
    if (display.empty()) {
        return false;
    }
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    // The connection is freed whether or not it failed; only its error state decides the answer.
    xcb_disconnect(connection);
    return connected;
}

bool WaylandAnswers(const std::string& display) {
    if (display.empty()) {
        return false;
    }
    std::string path = display;
    // A relative name lives in XDG_RUNTIME_DIR: "wayland-0" with "/run/user/1000" becomes
    // "/run/user/1000/wayland-0".
    if (path.front() != '/') {
        const std::string runtime = Environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return false;
        }
        path = runtime + '/' + display;
    }
    sockaddr_un address{};
    // The path plus its terminating NUL must fit in sun_path, so a path exactly its size is
    // refused.
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

bool PlatformAvailable(std::string_view platform, const std::string& xDisplay) {
    // "xcb:option=value" names the platform before the colon.
    platform = platform.substr(0, platform.find(':'));
    if (platform == "xcb") {
        return XDisplayAnswers(xDisplay);
    }
    // A prefix match, so "wayland-egl" also counts as Wayland.
    if (platform.substr(0, 7) == "wayland") {
        return WaylandAnswers(Environment("WAYLAND_DISPLAY"));
    }
    // Not a windowing system: Qt reports its own troubles with it.
    return true;
}

}  // namespace

bool DisplayAvailable(int argc, const char* const* argv) {
    std::string xDisplay = OptionValue(argc, argv, "-display");
    if (xDisplay.empty()) {
        xDisplay = Environment("DISPLAY");
    }
    std::string platforms = OptionValue(argc, argv, "-platform");
    if (platforms.empty()) {
        platforms = Environment("QT_QPA_PLATFORM");
    }
    if (platforms.empty()) {
        // With no platform chosen, either an X display or a Wayland compositor will do.
        return XDisplayAnswers(xDisplay) || WaylandAnswers(Environment("WAYLAND_DISPLAY"));
    }
    std::string_view rest = platforms;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        if (PlatformAvailable(rest.substr(0, end), xDisplay)) {
            return true;
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return false;
}

}  // namespace orvanta
