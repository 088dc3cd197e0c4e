/*
 * Inserts Qt's platform choice into an argument list, and turns a list into the argc/argv pair the
 * application object reads.
 */
#include "platform/PlatformArguments.h"

#include <algorithm>

namespace quilo {

namespace {
bool Given(const char* value) { return value && *value; }

// Qt reads "-platform name" and "--platform name" anywhere in the arguments.
bool ChoosesPlatform(const std::vector<std::string>& args)
{
    // Starts after the program's name; taking the minimum with the size keeps an empty list from
    // starting past its end.
    return std::any_of(args.begin() + std::min<std::ptrdiff_t>(1, std::ssize(args)), args.end(),
                       [](const std::string& arg) { return arg == "-platform" || arg == "--platform"; });
}
} // namespace

std::vector<std::string> PlatformArguments(std::vector<std::string> args, const char* qtPlatform, const char* display)
{
    if (Given(qtPlatform) || !Given(display) || ChoosesPlatform(args))
        return args;
    const auto after = args.begin() + std::min<std::ptrdiff_t>(1, std::ssize(args));
    args.insert(after, {"-platform", "xcb"});
    return args;
}

ArgumentVector::ArgumentVector(std::vector<std::string> args) : args_(std::move(args))
{
    // Each pointer points into a string of args_, which is not resized afterwards; the trailing
    // null follows argv's convention.
    for (std::string& arg : args_)
        values_.push_back(arg.data());
    values_.push_back(nullptr);
    count_ = static_cast<int>(args_.size());
}

} // namespace quilo
