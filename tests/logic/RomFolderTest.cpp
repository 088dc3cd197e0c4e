/*
 * Checks how the ROM browser reads the disk: ListRomFiles gives a folder's visible regular ".nes"
 * files, and BuildFolderList gives a folder's ancestors and then its subfolders. ParseMounts and
 * BuildDriveList give the drives from a mount table, and ChooseRomToOpen picks which selection is
 * opened. Each test builds real files, folders, FIFOs and symbolic links in a temporary Folder, or
 * feeds literal input. Whole lists are compared, so order and exclusions are both checked.
 */
#include "RomFixtures.h"
#include "rom/RomBrowser.h"
#include "rom/RomFolder.h"

#include <gtest/gtest.h>

#include <set>

using namespace quilo;
using quilo::test::Folder;

namespace {

TEST(RomFolder, FileListHoldsVisibleRegularNesFilesSortedWithoutCase)
{
    Folder f;
    // Hidden names, a bare "nes" without the dot and other extensions must all be left out; the
    // extension test ignores case.
    for (const char* name : {"b.nes", "a.nes", "A.NES", "c.Nes", "name with blanks.nes", "several.dots.in.name.nes",
                             "zebra.nes", "x.nes.txt", "nes", ".hidden.nes", ".nes", "notes.txt"})
        f.Rom(QString::fromUtf8(name), 0x10);
    f.Rom(QStringLiteral("Ärger.nes"), 0x10);
    f.Dir("folder.nes");
    f.Fifo("pipe.nes");
    // A link to a regular file is listed under its own name; a dangling link, a link to a folder,
    // the folder and the FIFO are not.
    f.Link("link.nes", f.At("a.nes"));
    f.Link("dangling.nes", f.At("gone.nes"));
    f.Link("linked folder.nes", f.At("folder.nes"));

    const NameList listed = ListRomFiles(f.Path());
    EXPECT_TRUE(listed.listed);
    // The sort ignores case, so "A.NES" and "a.nes" sit together and "Ärger.nes" comes last.
    EXPECT_EQ(listed.Shown(),
              (QStringList{"A.NES", "a.nes", "b.nes", "c.Nes", "link.nes", "name with blanks.nes",
                           "several.dots.in.name.nes", "zebra.nes", QStringLiteral("Ärger.nes")}));
    // An unreadable folder gives listed false and no names instead of failing.
    const NameList missing = ListRomFiles(f.At("missing"));
    EXPECT_FALSE(missing.listed);
    EXPECT_TRUE(missing.names.empty());
    EXPECT_TRUE(CanListFolder(f.Path()));
    EXPECT_FALSE(CanListFolder(f.At("missing")));
    EXPECT_FALSE(CanListFolder(f.At("a.nes")));
}

TEST(RomFolder, FolderListShowsAncestorsThenSubfolders)
{
    Folder f;
    // The current folder lies inside the temporary folder, so the assertions count rows from its
    // path components.
    const QString current = f.Dir("games/Roms");
    for (const char* name : {"b", "A", ".hidden", "with blank"})
        f.Dir(QStringLiteral("games/Roms/") + name);
    f.Rom("games/Roms/file.nes", 0);
    // A link to a folder counts as a subfolder; the hidden folder and the ROM file do not.
    f.Link("games/Roms/lnk", f.At("games"));

    // A row is its path, caption and depth.
    struct Row {
        QString path, caption;
        int depth;
        bool operator==(const Row&) const = default;
    };
    const auto row = [](const FolderList& list, int i) {
        return Row{list.PathOf(i).Shown(), list.Caption(i), list.Depth(i)};
    };
    const FolderList list = BuildFolderList(current + "/");
    EXPECT_EQ(list.path, current);
    EXPECT_TRUE(list.listed);
    const QStringList parts = current.split('/', Qt::SkipEmptyParts);
    // Row 0 is "/", so the current row equals the number of path components: for /tmp/x/games/Roms
    // it is 4.
    ASSERT_EQ(list.currentRow, parts.size());
    EXPECT_EQ(row(list, 0), (Row{"/", "/", 0}));
    EXPECT_EQ(row(list, list.currentRow), (Row{current, "Roms", list.currentRow}));
    const int depth = list.currentRow + 1;
    std::vector<Row> subs;
    // Subfolders follow the current row one level deeper, sorted without case, so "A" precedes
    // "b".
    for (int i = list.FirstSubfolderRow(); i < list.Count(); ++i)
        subs.push_back(row(list, i));
    EXPECT_EQ(subs,
              (std::vector<Row>{{current + "/A", "A", depth},
                                {current + "/b", "b", depth},
                                {current + "/lnk", "lnk", depth},
                                {current + "/with blank", "with blank", depth}}));
    // Each ancestor row sits at the depth of its row number and is a prefix of the current path.
    for (int i = 1; i < list.currentRow; ++i) {
        EXPECT_EQ(list.Depth(i), i);
        EXPECT_TRUE(current.startsWith(list.PathOf(i).Shown() + "/"));
    }

    // At the root, the root is the current row and each subfolder's path is "/" plus its caption,
    // with no doubled slash.
    const FolderList root = BuildFolderList("/");
    EXPECT_EQ(root.currentRow, 0);
    EXPECT_EQ(root.path, "/");
    for (int i = 1; i < root.Count(); ++i)
        EXPECT_EQ(root.PathOf(i).Shown(), "/" + root.Caption(i));
    EXPECT_FALSE(BuildFolderList(f.At("missing")).listed);
}

TEST(RomFolder, DrivesAreRealReadyVolumesAndTheRomFolderPicksOne)
{
    // The blank in the USB mount point is written as the table escape "\040"; the final empty line
    // must yield no entry.
    const QByteArray mounts = "proc /proc proc rw 0 0\n"
                              "sysfs /sys sysfs rw 0 0\n"
                              "overlay / overlay rw,lowerdir=/x 0 0\n"
                              "tmpfs /dev/shm tmpfs rw 0 0\n"
                              "cgroup /sys/fs/cgroup/cpu cgroup rw 0 0\n"
                              "tmpfs /run tmpfs rw 0 0\n"
                              "/dev/sda2 /home ext4 rw 0 0\n"
                              "/dev/sdb1 /run/media/me/USB\\040STICK vfat rw 0 0\n"
                              "/dev/sda1 /boot/efi vfat rw 0 0\n"
                              "/dev/loop3 /snap/core/42 squashfs ro 0 0\n"
                              "overlay /var/lib/docker/overlay2/abc/merged overlay rw 0 0\n"
                              "nas:/share /mnt/nas nfs rw 0 0\n"
                              "tmpfs /tmp tmpfs rw 0 0\n"
                              "/dev/sdc1 /mnt/data ext4 rw 0 0\n"
                              "/dev/sdd1 /mnt/data xfs rw 0 0\n"
                              "\n";
    const std::vector<MountEntry> parsed = ParseMounts(mounts);
    ASSERT_EQ(parsed.size(), 15u);
    EXPECT_EQ(parsed[7].root, "/run/media/me/USB STICK");
    EXPECT_EQ(parsed[7].device, "/dev/sdb1");
    EXPECT_EQ(parsed[7].type, "vfat");

    const std::set<QString> notReady{"/mnt/nas"};
    auto ready = [&](const QString& root) { return !notReady.count(root); };
    struct Case {
        const char* romsFolder;
        QStringList roots;
        int current;
    };
    // Only the overlay root, /home, /mnt/data (two mounts, listed once) and the USB stick become
    // drives. proc, sysfs, tmpfs, cgroup, /boot/efi, the snap and /var/lib overlays and the
    // unready NFS share are left out.
    const QStringList drives{"/", "/home", "/mnt/data", "/run/media/me/USB STICK"};
    // The current drive must hold the ROM folder at a path boundary, so /homework/roms is not
    // under /home and falls back to "/" at 0.
    for (const Case& c :
         {Case{"/home/me/Roms", drives, 1}, Case{"/home", drives, 1}, Case{"/run/media/me/USB STICK/nes", drives, 3},
          Case{"/opt/roms", drives, 0}, Case{"/homework/roms", drives, 0},
          // A folder on a volume left out still gets its drive.
          Case{"/tmp/roms", {"/", "/home", "/mnt/data", "/run/media/me/USB STICK", "/tmp"}, 4},
          Case{"/mnt/nas/roms", {"/", "/home", "/mnt/data", "/mnt/nas", "/run/media/me/USB STICK"}, 3}}) {
        const DriveList list = BuildDriveList(parsed, QString::fromUtf8(c.romsFolder), ready);
        EXPECT_EQ(list.roots, c.roots) << c.romsFolder;
        EXPECT_EQ(list.current, c.current) << c.romsFolder;
    }
    // With no mount table at all, the root still is a drive.
    const DriveList bare = BuildDriveList({}, "/home/me", ready);
    EXPECT_EQ(bare.roots, QStringList{"/"});
    EXPECT_EQ(bare.current, 0);

    // This system's own table gives at least the drive holding the folder.
    const DriveList here = ListDrives(QDir::tempPath());
    // The real mount table varies, so this only asks that some drive holds the temporary folder.
    ASSERT_GE(here.current, 0);
    EXPECT_TRUE(QDir::tempPath().startsWith(here.roots[here.current]));
}

TEST(RomBrowser, OpenTakesTheOrganisedEntryFirst)
{
    struct Case {
        const char* what;
        const char* fileListPath;
        std::optional<QByteArray> file;
        const char* organizedFolder;
        std::optional<QByteArray> organized;
        std::optional<OpenTarget> expected;
    };
    // Each target pairs the file to open with the folder to keep. A pick at "/" joins to "/a.nes",
    // and the organised folder keeps its trailing slash.
    const Case cases[] = {
        {"nothing selected", "/roms", std::nullopt, "/other/", std::nullopt, std::nullopt},
        {"file list", "/roms", "a.nes", "", std::nullopt, OpenTarget{"/roms/a.nes", "/roms"}},
        {"file list at the root", "/", "a.nes", "", std::nullopt, OpenTarget{"/a.nes", "/"}},
        {"organised entry", "/roms", std::nullopt, "/other/", "b.nes", OpenTarget{"/other/b.nes", "/other/"}},
        {"both selected", "/roms", "a.nes", "/other/", "b.nes", OpenTarget{"/other/b.nes", "/other/"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseRomToOpen(c.fileListPath, c.file, c.organizedFolder, c.organized), c.expected) << c.what;
}

} // namespace
