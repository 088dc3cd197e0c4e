#pragma once
#include <string>
#include <vector>

namespace quilo {

// The window system Quilo asks Qt for. The design places and drags its own
// windows, which a Wayland client cannot: with an X display at hand (on a
// Wayland session, XWayland's) and no platform chosen by the user, neither in
// QT_QPA_PLATFORM nor with -platform, "-platform xcb" follows the program's
// name. It goes in the arguments, not the environment, so programs started
// from Quilo choose for themselves. A null or empty value is an unset one.
std::vector<std::string> PlatformArguments(std::vector<std::string> args, const char* qtPlatform, const char* display);

// Arguments in the shape the application object takes, kept alive as long
// as it reads them.
class ArgumentVector {
public:
    explicit ArgumentVector(std::vector<std::string> args);
    int& Count() { return count_; }
    char** Values() { return values_.data(); }

private:
    std::vector<std::string> args_;
    std::vector<char*> values_;
    int count_;
};

} // namespace quilo
