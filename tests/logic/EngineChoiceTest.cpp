#include "core/ConfigFile.h"
#include "play/CoreGame.h"
#include "play/EngineSetting.h"
#include "harness/ScopedEnv.h"
#include "harness/TempFolder.h"
#include "platform/CoreLibrary.h"
#include "platform/TrustedPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace quilo {
namespace {

namespace fs = std::filesystem;

TEST(EngineChoice, OnlyWithTheLineAndAutoIsTheDistributionsEngineForThisMachine)
{
    const EngineChoice none = ChooseEngine(std::string(ConfigFile::NotFound), false, "/nowhere/Quilo.ini");
    EXPECT_FALSE(none.switchedOn);
    const EngineChoice automatic = ChooseEngine("auto", true, "/nowhere/Quilo.ini");
    EXPECT_TRUE(automatic.switchedOn);
    EXPECT_EQ(automatic.library, fs::path("/usr/lib/" QUILO_MULTIARCH "/libretro/nestopia_libretro.so"));
    EXPECT_EQ(DistributionEngineFor("aarch64-linux-gnu"),
              fs::path("/usr/lib/aarch64-linux-gnu/libretro/nestopia_libretro.so"));
}

// Whether the engine a line names would be loaded: Quilo.ini is judged at
// start, the engine on the file opened when it is loaded.
bool WouldLoad(const std::string& library, const fs::path& ini, std::string* reason = nullptr)
{
    return ChooseEngine(library, true, ini).trusted && TrustedFile(library, reason);
}

// Which stand-in engine a library is.
size_t MarkOf(const CoreLibrary& core) { return core.Calls().get_memory_size(0); }

bool Root() { return ::geteuid() == 0; }
// Someone else, for the cases only root can set up.
constexpr uid_t Nobody = 65534;

// Quilo.ini and the engine choose code to run: each, and every folder on the
// way to it, must be the user's (or root's) and closed to everyone else's
// writing, sticky folders aside.
TEST(EngineChoice, TrustedOnlyWhenNoOneElseCouldHaveChosenIt)
{
    test::TempFolder dir;
    const fs::path root = dir.Path();
    const fs::path app = root / "app", shared = root / "shared", engines = shared / "engines";
    fs::create_directories(app);
    fs::create_directories(engines);
    const fs::path ini = app / "Quilo.ini", engine = engines / "engine.so";
    std::ofstream(ini) << "EmulationCore=" << engine.string() << "\r\n";
    std::ofstream(engine) << "code";
    const fs::path link = root / "link.so";
    fs::create_symlink(engine, link);
    const auto reset = [&] {
        for (const fs::path& p : {app, shared, engines})
            ::chmod(p.c_str(), 0755);
        for (const fs::path& p : {ini, engine})
            ::chmod(p.c_str(), 0644);
        for (const fs::path& p : {app, shared, engines, ini, engine})
            ::lchown(p.c_str(), ::geteuid(), static_cast<gid_t>(-1));
        ::lchown(link.c_str(), ::geteuid(), static_cast<gid_t>(-1));
    };
    reset();
    ConfigFile config(app);
    EXPECT_TRUE(ReadEngineChoice(config).trusted);
    EXPECT_EQ(ReadEngineChoice(config).library, engine);
    EXPECT_TRUE(WouldLoad(engine.string(), ini));

    struct Case {
        fs::path path;
        mode_t mode;
        std::string library;
        const char* why;
        bool otherOwner = false; // the path is given to someone else (root only)
    };
    const Case cases[] = {
        {engine, 0664, engine.string(), "the engine writable by its group"},
        {engine, 0646, engine.string(), "the engine writable by others"},
        {engines, 0775, engine.string(), "the engine's folder writable by its group"},
        {engines, 0757, link.string(), "a link leading into a folder others may write"},
        {shared, 0777, engine.string(), "a folder up the path writable by others"},
        {ini, 0666, engine.string(), "Quilo.ini writable by others"},
        {app, 0777, engine.string(), "Quilo.ini's folder writable by others"},
        {engine, 0644, "engines/engine.so", "a relative path"},
        {engine, 0644, (engines / "missing.so").string(), "no such file"},
        {engine, 0644, engine.string(), "another user's engine", true},
        {engines, 0755, engine.string(), "another user's folder up the path", true},
        {link, 0777, link.string(), "another user's link", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.otherOwner && !Root())
            continue;
        reset();
        if (c.otherOwner) {
            ASSERT_EQ(::lchown(c.path.c_str(), Nobody, static_cast<gid_t>(-1)), 0);
        } else {
            ::chmod(c.path.c_str(), c.mode);
        }
        EXPECT_FALSE(WouldLoad(c.library, ini));
    }
    reset();
    EXPECT_TRUE(WouldLoad(link.string(), ini)) << "a link of the user's own to a trusted file";
    ::chmod(shared.c_str(), 01777);
    EXPECT_TRUE(WouldLoad(engine.string(), ini)) << "a sticky folder up the path, as the temporary folder is";

    // The reason on standard error says what is wrong with the path.
    std::string reason;
    EXPECT_FALSE(WouldLoad("engines/engine.so", ini, &reason));
    EXPECT_EQ(reason, "not an absolute path");
    EXPECT_FALSE(WouldLoad((engines / "missing.so").string(), ini, &reason));
    EXPECT_EQ(reason, "no such file");
}

// Another user who can rename a folder on the way cannot get the program to
// load their code: what is loaded is the file that was checked, whatever has
// been swapped in its place since.
TEST(EngineChoice, WhatIsLoadedIsWhatWasChecked)
{
    test::TempFolder dir;
    const fs::path mine = dir.Path() / "mine";
    fs::create_directories(mine);
    const fs::path engine = mine / "engine.so";
    fs::copy_file(QUILO_FAKE_ENGINE_1, engine);
    std::string error;
    const int checked = OpenTrustedFile(engine, &error);
    ASSERT_GE(checked, 0) << error;

    fs::rename(mine, dir.Path() / "gone");
    fs::create_directories(mine);
    fs::copy_file(QUILO_FAKE_ENGINE_2, engine);

    const std::unique_ptr<CoreLibrary> core = CoreLibrary::Load(checked, &error);
    ASSERT_TRUE(core) << error;
    // Loaded by the path now, it is the other file: the check went with the file.
    const std::unique_ptr<CoreLibrary> other = CoreLibrary::Open(engine, &error);
    ASSERT_TRUE(other) << error;
    EXPECT_EQ(MarkOf(*core), 1u);
    EXPECT_EQ(MarkOf(*other), 2u);
}

// The engine believes what it finds in its folder (palettes, its database):
// it gets a real folder of the user's that no one else may enter, never one
// a link leads to or someone else made, and no mode is changed through a link.
TEST(EngineChoice, TheEnginesFolderIsAPrivateOneOfTheUsers)
{
    test::TempFolder dir;
    // A fresh folder that cannot go beside the one asked for goes to the
    // temporary folder: this test's own.
    const fs::path temp = dir.Path() / "tmp";
    fs::create_directories(temp);
    const test::ScopedEnv tmpdir("TMPDIR", temp.string());
    const fs::path elsewhere = dir.Path() / "elsewhere";
    fs::create_directories(elsewhere);
    ::chmod(elsewhere.c_str(), 0755);
    enum class Found { Nothing, Private, Link, Open, Others, OthersAbove };
    struct Case {
        Found found;
        bool kept; // the folder asked for is the one given
        const char* why;
    };
    const Case cases[] = {
        {Found::Nothing, true, "made when missing"},
        {Found::Private, true, "the user's own, closed to others"},
        {Found::Link, false, "a link to a folder of the user's"},
        {Found::Open, false, "the user's, but others may write in it"},
        {Found::Others, false, "someone else's"},
        {Found::OthersAbove, false, "in a folder someone else made, open to all"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if ((c.found == Found::Others || c.found == Found::OthersAbove) && !Root())
            continue;
        const fs::path data = dir.Path() / ("data" + std::to_string(n++)) / "quilo", wanted = data / "core";
        fs::create_directories(data);
        ::chmod(data.c_str(), 0755);
        switch (c.found) {
        case Found::Nothing:
            break;
        case Found::Private:
        case Found::Open:
        case Found::Others:
            fs::create_directory(wanted);
            ::chmod(wanted.c_str(), c.found == Found::Private ? 0700 : 0777);
            if (c.found == Found::Others) {
                ASSERT_EQ(::chown(wanted.c_str(), Nobody, Nobody), 0);
            }
            break;
        case Found::Link:
            fs::create_directory_symlink(elsewhere, wanted);
            break;
        case Found::OthersAbove:
            ::chmod(data.c_str(), 0777);
            ASSERT_EQ(::chown(data.c_str(), Nobody, Nobody), 0);
            break;
        }
        const fs::path given = PrivateFolder(wanted);
        ASSERT_FALSE(given.empty());
        EXPECT_EQ(given == wanted, c.kept) << given;
        struct stat st { };
        ASSERT_EQ(::lstat(given.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        if (c.found == Found::OthersAbove) {
            EXPECT_NE(given.parent_path(), data) << "not in a folder others may rearrange";
        }
    }
    struct stat st { };
    ASSERT_EQ(::stat(elsewhere.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u) << "no mode changed through the link";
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
