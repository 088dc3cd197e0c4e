/*
 * Checks that PlatformArguments puts "-platform xcb" right after the program name only when three
 * things hold: DISPLAY is set and not empty, QT_QPA_PLATFORM is unset or empty, and the arguments
 * name no platform with "-platform" or "--platform". The other arguments keep their order.
 */
#include "platform/PlatformArguments.h"

#include <gtest/gtest.h>

namespace quilo {
namespace {

using Args = std::vector<std::string>;

TEST(PlatformArguments, XcbIsAskedForOnlyWithADisplayAndNoChoiceOfTheUsers)
{
    const Args plain{"quilo"};
    const Args xcb{"quilo", "-platform", "xcb"};
    // "-platformtheme" is another option and does not count as a choice of platform. An empty list
    // still gets the pair, with no program name before it.
    struct Case {
        const char* qtPlatform;
        const char* display;
        Args given;
        Args expected;
    } cases[] = {
        {nullptr, ":0", plain, xcb},
        {"", ":0", plain, xcb},
        {nullptr, ":0", {"quilo", "-style", "fusion"}, {"quilo", "-platform", "xcb", "-style", "fusion"}},
        {nullptr, nullptr, plain, plain},
        {nullptr, "", plain, plain},
        {"", "", plain, plain},
        {"wayland", ":0", plain, plain},
        {"offscreen", nullptr, plain, plain},
        {nullptr, ":0", {"quilo", "-platform", "wayland"}, {"quilo", "-platform", "wayland"}},
        {nullptr, ":0", {"quilo", "--platform", "offscreen"}, {"quilo", "--platform", "offscreen"}},
        {nullptr, ":0", {"quilo", "-platformtheme", "gtk3"}, {"quilo", "-platform", "xcb", "-platformtheme", "gtk3"}},
        {nullptr, ":0", {}, {"-platform", "xcb"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlatformArguments(c.given, c.qtPlatform, c.display), c.expected)
            << "QT_QPA_PLATFORM=" << (c.qtPlatform ? c.qtPlatform : "(unset)")
            << " DISPLAY=" << (c.display ? c.display : "(unset)") << " args " << c.given.size();
    }
}

} // namespace
} // namespace quilo
