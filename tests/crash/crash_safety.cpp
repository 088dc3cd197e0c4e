// Kills a process that rewrites Quilo's files (Quilo.ini through WriteSetting
// and the repair, patch files, state files) with SIGKILL at a random moment of
// the write, then checks the file: it holds the old bytes (or is absent when it
// was) or the new ones, reads back through the program's own reader with every
// other line kept, ends each line with CR LF, leaves the folder lock free, and
// the same write done again, over whatever temporary file the kill left, works
// (Quilo.ini's fixed temporary name is cleared by the next write; a data file's
// fresh temporary names are left alone, never removed by a later write).
//
//   crash_safety [--kills N] [--seed S] [--dir FOLDER]
//
// The work folder is made inside FOLDER (default: the system's temporary
// folder) and removed afterwards unless a check failed. Exit status 1 on any
// failure. When the kill lands depends on the machine; what is checked does not.

#include "core/ConfigFile.h"
#include "core/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/FolderLock.h"
#include "rom/PatchCodes.h"
#include "run/SaveStates.h"
#include "harness/TempFolder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <optional>
#include <random>
#include <sched.h>
#include <set>
#include <signal.h>
#include <string>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace quilo;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Bytes = std::optional<std::string>; // nullopt: no file

// What the child tells the parent through a shared page.
enum Phase : int { Forked, Writing, Written };
struct ChildReport {
    std::atomic<int> phase;
    std::atomic<int> ok;
};

// One interrupted rewrite: the file before and after it, how to make it, and
// how the program reads the file back.
struct Scene {
    const char* what = "";
    fs::path file;
    fs::path temp; // the fixed temporary name; empty for a data file's fresh names
    Bytes before;
    bool noFolder = false; // not even the file's folder is there before
    std::string after;
    std::function<bool()> write;
    // The program's reader on the file as it stands, expected to see the old
    // (false) or new (true) version; a complaint, or empty when it does.
    std::function<std::string(bool newer)> reread;
};

Bytes Slurp(const fs::path& path)
{
    struct stat st { };
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& path, const Bytes& bytes)
{
    std::error_code ec;
    fs::remove(path, ec);
    if (bytes)
        std::ofstream(path, std::ios::binary) << *bytes;
}

bool Exists(const fs::path& path)
{
    struct stat st { };
    return ::lstat(path.c_str(), &st) == 0;
}

bool EveryLineEndsCrLf(std::string_view bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return false;
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
    }
    return bytes.empty() || bytes.back() == '\n';
}

// The data files' temporary files in a folder.
std::set<std::string> Temporaries(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (IsTemporaryName(it->path().filename().string()))
            names.insert(it->path().filename().string());
    }
    return names;
}

// Another writer could take the folder lock at once: the killed one left none.
bool FolderLockFree(const fs::path& folder)
{
    const fs::path file = FolderLock::FileFor(folder);
    if (file.empty())
        return !fs::exists(folder); // a folder the killed writer had yet to make
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return true; // never locked
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0)
        ::close(fd);
    return free;
}

// Sleeps most of the way and spins the rest: a sleep alone overshoots by tens
// of microseconds, more than a small write lasts.
void WaitUntil(Clock::time_point when)
{
    const auto left = when - Clock::now();
    if (left > std::chrono::microseconds(200)) {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left - std::chrono::microseconds(100));
        const timespec ts{static_cast<time_t>(ns.count() / 1000000000), static_cast<long>(ns.count() % 1000000000)};
        ::nanosleep(&ts, nullptr);
    }
    while (Clock::now() < when) { }
}

class Generator {
public:
    explicit Generator(std::uint64_t seed) : rng_(seed) { }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool OneIn(int n) { return Below(n) == 0; }
    // Printable ASCII, blanks included, never a line break.
    std::string Text(int maxLength)
    {
        std::string text(static_cast<size_t>(Below(maxLength + 1)), ' ');
        for (char& c : text)
            c = static_cast<char>(' ' + Below('~' - ' ' + 1));
        return text;
    }
    // Mostly short; now and then long enough that the writer flushes its
    // buffer several times, so a kill can fall between two writes.
    int Size(int small, int large) { return OneIn(6) ? large + Below(large) : Below(small + 1); }
    std::mt19937_64& Engine() { return rng_; }

private:
    std::mt19937_64 rng_;
};

// Quilo.ini as lines: a key and its value, or (empty key) a line of another
// kind that must survive every rewrite as it is.
using IniLines = std::vector<std::pair<std::string, std::string>>;

std::string Render(const IniLines& lines)
{
    std::string bytes;
    for (const auto& [key, value] : lines)
        bytes += (key.empty() ? value : key + "=" + value) + "\r\n";
    return bytes;
}

IniLines FullIni(const fs::path& dir, Generator& gen)
{
    IniLines lines{{"", "; kept as it is"}, {"", ""}};
    for (const Setting& setting : SettingTable)
        lines.emplace_back(setting.key, setting.FirstStartValue(dir));
    lines.insert(lines.begin() + 5, {"Notes", gen.Text(gen.Size(200, 70000))});
    return lines;
}

std::function<std::string(bool)> IniReread(const fs::path& dir, IniLines before, IniLines after)
{
    return [dir, before = std::move(before), after = std::move(after)](bool newer) {
        const ConfigFile config(dir);
        for (const auto& [key, value] : newer ? after : before) {
            if (!key.empty() && config.ReadSetting(key) != value)
                return "ReadSetting(\"" + key + "\") does not give its value";
        }
        return std::string();
    };
}

// WriteSetting of one key over a whole file, under the folder lock as always.
Scene SettingScene(const fs::path& dir, Generator& gen)
{
    const IniLines before = FullIni(dir, gen);
    IniLines after = before;
    size_t line = 0;
    do
        line = static_cast<size_t>(gen.Below(static_cast<int>(after.size())));
    while (after[line].first.empty());
    auto& [key, value] = after[line];
    value = gen.Text(60);
    Scene scene;
    scene.what = "WriteSetting";
    scene.file = dir / ConfigFile::FileName;
    scene.temp = dir / ConfigFile::TempName;
    scene.before = Render(before);
    scene.after = Render(after);
    scene.write = [dir, key = key, value = value] {
        return ConfigFile(dir).WriteSetting(key, value) == WriteResult::Written;
    };
    scene.reread = IniReread(dir, before, after);
    return scene;
}

// The repair of a file with keys missing or malformed, or of no file at all:
// malformed lines mended where they stand, missing keys appended in table order.
Scene RepairScene(const fs::path& dir, Generator& gen)
{
    const bool absent = gen.OneIn(5);
    IniLines before = absent ? IniLines{} : FullIni(dir, gen);
    IniLines after = before;
    std::vector<std::pair<std::string, std::string>> appended;
    for (const Setting& setting : SettingTable) {
        if (!setting.repaired)
            continue;
        const std::string repair = setting.RepairValue(dir);
        enum { Removed = 1, Malformed = 2 }; // one key in four each
        const int damage = absent ? Removed : gen.Below(4);
        const auto find = [&](IniLines& lines) {
            const auto same = [&](const auto& line) { return line.first == setting.key; };
            return std::find_if(lines.begin(), lines.end(), same);
        };
        if (damage == Removed) {
            if (!absent) {
                before.erase(find(before));
                after.erase(find(after));
            }
            appended.emplace_back(setting.key, repair);
        } else if (damage == Malformed) {
            find(before)->second = setting.commas < 0 ? "" : "1,2";
            find(after)->second = repair;
        }
    }
    after.insert(after.end(), appended.begin(), appended.end());
    Scene scene;
    scene.what = "RepairConfig";
    scene.file = dir / ConfigFile::FileName;
    scene.temp = dir / ConfigFile::TempName;
    if (!absent)
        scene.before = Render(before);
    scene.after = Render(after);
    scene.write = [dir] { return ConfigFile(dir).RepairConfig(); };
    scene.reread = IniReread(dir, before, after);
    return scene;
}

PatchList RandomPatches(Generator& gen)
{
    PatchList list;
    const int count = gen.Size(30, 1500);
    for (int i = 0; i < count; ++i)
        list.Add(QString::fromLatin1(gen.Text(40)), QString::fromLatin1(gen.Text(19)));
    return list;
}

std::string Render(const PatchList& list)
{
    std::string bytes;
    for (int i = 0; i < list.Count(); ++i)
        bytes += list.names[i].toStdString() + "\r\n" + list.codes[i].toStdString() + "\r\n";
    return bytes;
}

// A patch file rewritten; now and then there was none, or not even its folder.
Scene PatchScene(const fs::path& dir, Generator& gen)
{
    const fs::path folder = dir / "Patches";
    const NativePath path = PatchFilePath(folder.string(), QStringLiteral("/roms/Game.nes"));
    const bool absent = gen.OneIn(5);
    fs::create_directories(folder);
    const PatchList before = absent ? PatchList{} : RandomPatches(gen);
    const PatchList after = RandomPatches(gen);
    Scene scene;
    scene.what = "WritePatchFile";
    scene.file = path.FsPath();
    if (!absent)
        scene.before = Render(before);
    scene.noFolder = absent && gen.OneIn(2);
    scene.after = Render(after);
    scene.write = [path, after] { return WritePatchFile(path, after); };
    scene.reread = [path, before, after](bool newer) {
        return ReadPatchFile(path) == (newer ? after : before) ? std::string() : std::string("ReadPatchFile differs");
    };
    return scene;
}

// A slot's state file saved again, or for the first time.
Scene StateScene(const fs::path& dir, Generator& gen)
{
    const fs::path folder = dir / "Saves";
    fs::create_directories(folder);
    const auto line = [&gen] { return SavedAtLine(QTime(gen.Below(24), gen.Below(60), gen.Below(60))); };
    const bool absent = gen.OneIn(4);
    const QString before = absent ? QString() : line();
    const QString after = line();
    Scene scene;
    scene.what = "WriteStateFile";
    scene.file = StateFilePath(folder.string(), StateFileName(QStringLiteral("Game"), QStringLiteral("(1)")));
    if (!absent)
        scene.before = before.toStdString() + "\r\n";
    scene.after = after.toStdString() + "\r\n";
    scene.write = [file = scene.file, after] { return WriteStateFile(file, after); };
    scene.reread = [file = scene.file, absent, before, after](bool newer) {
        const StateLine read = ReadStateFile(file);
        if (!newer && absent)
            return read.result == StateRead::NoSuchState ? std::string() : std::string("a missing state reads");
        const bool same = read.result == StateRead::Ok && read.line == (newer ? after : before);
        return same ? std::string() : std::string("ReadStateFile differs");
    };
    return scene;
}

struct Tally {
    int kills = 0;
    int midWrite = 0;
    int leftovers = 0; // temporary files the kills left
    int planted = 0;   // leftovers laid down before a write
    int failures = 0;
};

class Run {
public:
    Run(fs::path dir, std::uint64_t seed) : dir_(std::move(dir)), gen_(seed)
    {
        void* page = ::mmap(nullptr, sizeof(ChildReport), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED) {
            std::perror("mmap");
            std::exit(2);
        }
        report_ = new (page) ChildReport{};
    }

    void Kill(int number)
    {
        using Make = Scene (*)(const fs::path&, Generator&);
        static constexpr Make makers[] = {SettingScene, RepairScene, PatchScene, StateScene};
        const Scene scene = makers[number % 4](dir_, gen_);
        number_ = number;
        what_ = scene.what;

        const auto lay = [&scene] {
            if (scene.noFolder)
                fs::remove_all(scene.file.parent_path());
            else
                Put(scene.file, scene.before);
        };
        // The write done whole first shows what "new" is and how long a write takes.
        lay();
        const auto start = Clock::now();
        const bool wrote = scene.write();
        const auto took = Clock::now() - start;
        if (!wrote || Slurp(scene.file) != scene.after)
            return Fail("the write done whole does not give the expected bytes");

        lay();
        const fs::path folder = scene.file.parent_path();
        const bool fixedTemp = !scene.temp.empty();
        const bool plant = !scene.noFolder && gen_.OneIn(8);
        // What an older crash might have left: a piece of a file, or an empty
        // folder, at the fixed temporary name or at one of the fresh names.
        const fs::path planted = fixedTemp ? scene.temp : folder / ".quilo-planted1.tmp";
        if (plant) {
            if (gen_.OneIn(2))
                Put(planted, std::string("RomsDir=/half"));
            else
                fs::create_directory(planted);
            ++tally_.planted;
        }
        const std::set<std::string> before = Temporaries(folder);
        std::uniform_int_distribution<long long> delay(0, took.count() * 5 / 4);
        const int phase = Interrupt(scene, Clock::duration(delay(gen_.Engine())));
        ++tally_.kills;
        if (phase == Forked)
            return Fail("the child never began its write");
        if (phase == Writing)
            ++tally_.midWrite;
        const std::set<std::string> killed = Temporaries(folder);
        if (fixedTemp ? !plant && Exists(scene.temp) : killed.size() > before.size())
            ++tally_.leftovers;
        if (!fixedTemp && killed.size() > before.size() + 1)
            Fail("one write left more than one temporary file");

        const Bytes held = Slurp(scene.file);
        const bool newer = held == scene.after;
        if (!newer && held != scene.before)
            Fail(held ? "the file holds neither the old nor the new bytes" : "the file is gone");
        else if (phase == Written && (!report_->ok || !newer))
            Fail("a write that had finished did not stick");
        else if (held && !EveryLineEndsCrLf(*held))
            Fail("a line does not end with CR LF");
        else if (const std::string complaint = scene.reread(newer); !complaint.empty())
            Fail(complaint);
        if (!FolderLockFree(scene.file.parent_path()))
            return Fail("the killed writer left the folder locked");

        // The next write finds the leftover and is not put off by it: it clears
        // the fixed name, and leaves every fresh one (it did not make them) alone.
        if (!scene.write() || Slurp(scene.file) != scene.after)
            Fail("the next write failed after the kill");
        else if (fixedTemp && Exists(scene.temp))
            Fail("the next write left its temporary file behind");
        else if (!fixedTemp && Temporaries(folder) != killed)
            Fail("the next write left a temporary file behind or removed one it had not made");
        // The test's own tidying, so each kill starts from a clean folder.
        for (const std::string& name : Temporaries(folder)) {
            std::error_code ec;
            fs::remove_all(folder / name, ec);
        }
    }

    const Tally& Result() const { return tally_; }

private:
    // A child makes the scene's write and is killed `wait` after it began;
    // the phase it had reached.
    int Interrupt(const Scene& scene, Clock::duration wait)
    {
        report_->phase = Forked;
        report_->ok = 0;
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            std::exit(2);
        }
        if (child == 0) {
            report_->phase = Writing;
            report_->ok = scene.write();
            report_->phase = Written;
            ::_exit(0);
        }
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (report_->phase == Forked && Clock::now() < deadline)
            sched_yield();
        WaitUntil(Clock::now() + wait);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        return report_->phase;
    }

    void Fail(const std::string& why)
    {
        ++tally_.failures;
        std::fprintf(stderr, "kill %d, %s: %s\n", number_, what_, why.c_str());
    }

    fs::path dir_;
    Generator gen_;
    ChildReport* report_ = nullptr;
    Tally tally_;
    int number_ = 0;
    const char* what_ = "";
};

} // namespace

int main(int argc, char** argv)
{
    int kills = 60;
    std::uint64_t seed = 1;
    fs::path parent = fs::temp_directory_path();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--kills")
            kills = std::atoi(argv[i + 1]);
        else if (flag == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (flag == "--dir")
            parent = argv[i + 1];
    }
    if (argc % 2 == 0 || kills <= 0) {
        std::fprintf(stderr, "usage: %s [--kills N] [--seed S] [--dir FOLDER]\n", argv[0]);
        return 2;
    }
    std::optional<quilo::test::TempFolder> folder;
    try {
        folder.emplace("quilo-crash", parent);
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    const fs::path dir = folder->Path();

    const auto start = Clock::now();
    Run run(dir, seed);
    for (int i = 0; i < kills; ++i)
        run.Kill(i);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    const Tally& t = run.Result();
    std::printf("crash_safety: %d kills, %d mid-write, %d leftover temporary files, %d planted leftovers, "
                "%d failures, %.1f s, in %s\n",
                t.kills, t.midWrite, t.leftovers, t.planted, t.failures, seconds, parent.c_str());
    if (t.failures > 0) {
        folder->Keep();
        std::fprintf(stderr, "work folder kept: %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
