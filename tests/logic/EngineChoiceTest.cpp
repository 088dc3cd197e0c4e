#include "core/ConfigFile.h"
#include "play/CoreGame.h"
#include "play/EngineSetting.h"
#include "harness/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace quilo {
namespace {

namespace fs = std::filesystem;

TEST(EngineChoice, OnlyWithTheLineAndAutoIsTheDistributionsEngine)
{
    const EngineChoice none = ChooseEngine(std::string(ConfigFile::NotFound), false, "/nowhere/Quilo.ini");
    EXPECT_FALSE(none.switchedOn);
    const EngineChoice automatic = ChooseEngine("auto", true, "/nowhere/Quilo.ini");
    EXPECT_TRUE(automatic.switchedOn);
    EXPECT_EQ(automatic.library, fs::path("/usr/lib/x86_64-linux-gnu/libretro/nestopia_libretro.so"));
}

// Quilo.ini and the engine chooses code to run: each and its folder must be
// the user's (or root's) and closed to everyone else's writing.
TEST(EngineChoice, TrustedOnlyWhenNoOneElseCouldHaveChosenIt)
{
    test::TempFolder dir;
    const fs::path root = dir.Path();
    const fs::path app = root / "app", engines = root / "engines";
    fs::create_directories(app);
    fs::create_directories(engines);
    const fs::path ini = app / "Quilo.ini", engine = engines / "engine.so";
    std::ofstream(ini) << "EmulationCore=" << engine.string() << "\r\n";
    std::ofstream(engine) << "code";
    const auto reset = [&] {
        for (const fs::path& p : {app, engines})
            ::chmod(p.c_str(), 0755);
        for (const fs::path& p : {ini, engine})
            ::chmod(p.c_str(), 0644);
    };
    reset();
    ConfigFile config(app);
    EXPECT_TRUE(ReadEngineChoice(config).trusted);
    EXPECT_EQ(ReadEngineChoice(config).library, engine);

    const fs::path link = root / "link.so";
    fs::create_symlink(engine, link);
    struct Case {
        fs::path path;
        mode_t mode;
        std::string library;
        const char* why;
    };
    const Case cases[] = {
        {engine, 0664, engine.string(), "the engine writable by its group"},
        {engine, 0646, engine.string(), "the engine writable by others"},
        {engines, 0775, engine.string(), "the engine's folder writable by its group"},
        {engines, 0757, link.string(), "a link leading into a folder others may write"},
        {ini, 0666, engine.string(), "Quilo.ini writable by others"},
        {app, 0777, engine.string(), "Quilo.ini's folder writable by others"},
        {engine, 0644, "engines/engine.so", "a relative path"},
        {engine, 0644, (engines / "missing.so").string(), "no such file"},
    };
    for (const Case& c : cases) {
        reset();
        ::chmod(c.path.c_str(), c.mode);
        EXPECT_FALSE(ChooseEngine(c.library, true, ini).trusted) << c.why;
    }
    reset();
    EXPECT_TRUE(ChooseEngine(link.string(), true, ini).trusted) << "a link of the user's own to a trusted file";
}

TEST(EngineVariables, DefaultIsTheFirstChoice)
{
    EXPECT_EQ(VariableDefault("Blargg NTSC filter; disabled|composite|svideo"), "disabled");
    EXPECT_EQ(VariableDefault("Region; Auto"), "Auto");
    EXPECT_EQ(VariableDefault("no choices"), "");
    EXPECT_EQ(VariableDefault(nullptr), "");
}

} // namespace
} // namespace quilo
