/*
 * Lists folders for the ROM browser. One pass over a folder's entries fills both the subfolder
 * names and the "*.nes" names, each sorted by shown name. A path is cleaned as text and split into
 * the ancestor rows of a FolderList, followed by the subfolders. Drives come from the mount table:
 * lines are parsed, a later mount on the same point replaces an earlier one, and system or pseudo
 * mounts are dropped, apart from the one holding the ROM folder. Names stay raw bytes throughout
 * and become text only for showing and sorting.
 */
#include "rom/RomFolder.h"

#include "platform/FolderEntries.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <utility>

namespace quilo {

namespace {

constexpr QChar Separator = QLatin1Char('/');

// Without regard to case first, as the names are shown; names equal but for
// case by their exact bytes.
void SortNames(std::vector<QByteArray>& names)
{
    // Each name is paired with its case-folded shown form; sorting the pairs compares that key
    // first and the raw bytes only on a tie, so "b", "a", "A" come out as "A", "a", "b".
    std::vector<std::pair<QString, QByteArray>> keyed;
    keyed.reserve(names.size());
    for (QByteArray& name : names)
        keyed.emplace_back(ShownName(name).toCaseFolded(), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    // The names were moved into the pairs, so the vector is cleared and refilled in sorted order.
    names.clear();
    for (auto& entry : keyed)
        names.push_back(std::move(entry.second));
}

bool EndsWithNes(const char* name, size_t length)
{
    if (length < 4)
        return false;
    const char* ext = name + length - 4;
    // OR with 0x20 lowers only ASCII capitals here, so ".NES", ".Nes" and ".nes" all match, while
    // the dot is compared exactly.
    return ext[0] == '.' && (ext[1] | 0x20) == 'n' && (ext[2] | 0x20) == 'e' && (ext[3] | 0x20) == 's';
}

// One read of a folder for both lists: its visible subfolders (when folders
// is given) and its visible regular "*.nes" files (when roms is), each type
// taken after following links. False when the folder cannot be listed.
bool ReadEntries(const NativePath& folder, std::vector<QByteArray>* folders, std::vector<QByteArray>* roms)
{
    FolderReader dir(folder);
    if (!dir.Opened())
        return false;
    const char* name = nullptr;
    size_t length = 0;
    while (dir.Next(&name, &length)) {
        // Hidden names, as well as "." and "..", start with a dot and are skipped.
        if (name[0] == '.')
            continue;
        const bool maybeRom = roms && EndsWithNes(name, length);
        // Skips the type lookup for entries that neither list wants, such as "notes.txt" when only
        // ROMs are asked for.
        if (!folders && !maybeRom)
            continue;
        // A folder named "x.nes" goes into folders when they are asked for and never into roms.
        const EntryType type = dir.Type();
        if (folders && type == EntryType::Folder)
            folders->emplace_back(name, static_cast<qsizetype>(length));
        else if (maybeRom && type == EntryType::Regular)
            roms->emplace_back(name, static_cast<qsizetype>(length));
    }
    if (folders)
        SortNames(*folders);
    if (roms)
        SortNames(*roms);
    return true;
}

// Relative paths resolve against the working folder and "." and ".." are removed, so the prefix
// tests in Holds compare like with like.
QString Normalised(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

bool Holds(const QString& root, const QString& path)
{
    // The separator check keeps "/media/disk" from holding "/media/disk2"; the root "/" holds
    // every path.
    return root == QStringLiteral("/") || path == root || path.startsWith(root + Separator);
}

// A mount table path writes blank, tab, newline and backslash as \ooo.
QString Unescaped(QByteArrayView field)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](qsizetype at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
        // Only a backslash followed by three octal digits is an escape: "\040" becomes 0*64 + 4*8
        // + 0 = 32, a blank.
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            bytes.append(
                static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            bytes.append(field[i]);
        }
    }
    // The file system's bytes become text in the local file-name encoding.
    return QFile::decodeName(bytes);
}

} // namespace

QStringList NameList::Shown() const
{
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(names.size()));
    for (const QByteArray& name : names)
        shown.append(ShownName(name));
    return shown;
}

NameList ListRomFiles(const NativePath& folder)
{
    NameList list;
    list.listed = ReadEntries(folder, nullptr, &list.names);
    return list;
}

bool CanListFolder(const NativePath& folder) { return FolderReader(folder).Opened(); }

NativePath CleanPath(const NativePath& path)
{
    QByteArray whole = path.Bytes();
    if (!whole.startsWith('/')) {
        // A relative path gets the working folder in front, so the result is always absolute.
        whole = WorkingFolder() + '/' + whole;
    }
    std::vector<QByteArrayView> parts;
    const QByteArrayView all(whole);
    qsizetype start = 0;
    // The loop runs one step past the end so that the last part is handled like the others.
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != '/')
            continue;
        const QByteArrayView part = all.sliced(start, i - start);
        start = i + 1;
        if (part.isEmpty() || part == ".")
            continue;
        // ".." drops the last kept part; at the root there is none to drop, so "/.." stays "/".
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    QByteArray clean;
    clean.reserve(whole.size());
    for (const QByteArrayView part : parts)
        clean.append('/').append(part);
    // Example: "/a//b/./../c" keeps the parts a and c and gives "/a/c"; when no part is left the
    // result is "/".
    return NativePath::FromBytes(clean.isEmpty() ? QByteArray("/") : clean);
}

FolderList BuildFolderList(const NativePath& path, NameList* romFiles)
{
    FolderList list;
    list.path = CleanPath(path);
    list.names.emplace_back("/");
    const QByteArrayView all(list.path.Bytes());
    // Starts after the leading separator that CleanPath guarantees; each part becomes one ancestor
    // row, so "/a/b" gives the rows "/", "a", "b".
    qsizetype start = 1;
    for (qsizetype i = 1; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != '/')
            continue;
        if (i > start)
            list.names.emplace_back(all.sliced(start, i - start).toByteArray());
        start = i + 1;
    }
    // The last path row is the current folder; for "/" itself that is row 0.
    list.currentRow = list.Count() - 1;
    std::vector<QByteArray> subfolders;
    // The same read fills the ROM names when asked for, so both lists share one listed flag.
    list.listed = ReadEntries(list.path, &subfolders, romFiles ? &romFiles->names : nullptr);
    if (romFiles)
        romFiles->listed = list.listed;
    list.names.reserve(list.names.size() + subfolders.size());
    for (QByteArray& name : subfolders)
        list.names.push_back(std::move(name));
    return list;
}

NativePath FolderList::PathOf(int row) const
{
    // Row 0, and any negative row, is the root.
    if (row <= 0)
        return NativePath("/");
    if (row > currentRow)
        return (currentRow == 0 ? NativePath() : path).Joined(names[static_cast<size_t>(row)]);
    // A folder along the path: the path up to the end of its name.
    qsizetype end = 0;
    // Each row adds its separator and name: for "/ab/c", row 1 ends at 3 ("/ab") and row 2 at 5
    // ("/ab/c").
    for (int i = 1; i <= row; ++i)
        end += 1 + names[static_cast<size_t>(i)].size();
    return NativePath::FromBytes(path.Bytes().left(end));
}

QStringList FolderList::Captions() const
{
    QStringList captions;
    captions.reserve(Count());
    for (const QByteArray& name : names)
        captions.append(ShownName(name));
    return captions;
}

std::vector<MountEntry> ParseMounts(QByteArrayView text)
{
    std::vector<MountEntry> mounts;
    const QByteArray all(text.data(), text.size());
    for (const QByteArray& line : all.split('\n')) {
        // simplified collapses runs of blanks and tabs, so splitting on one blank gives the
        // fields; lines with fewer than three fields, such as the empty last one, are skipped.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3)
            continue;
        // Only the device and the mount point are unescaped; the type is taken as it stands.
        mounts.push_back({Unescaped(fields[0]), Unescaped(fields[1]), QString::fromLatin1(fields[2])});
    }
    return mounts;
}

bool IsDriveMount(const MountEntry& mount)
{
    // Checked before the type, so the root counts as a drive whatever its file system.
    if (mount.root == QStringLiteral("/"))
        return true;
    static const QSet<QString> pseudoTypes{
        QStringLiteral("proc"),        QStringLiteral("sysfs"),     QStringLiteral("devtmpfs"),
        QStringLiteral("devpts"),      QStringLiteral("tmpfs"),     QStringLiteral("ramfs"),
        QStringLiteral("cgroup"),      QStringLiteral("cgroup2"),   QStringLiteral("securityfs"),
        QStringLiteral("pstore"),      QStringLiteral("bpf"),       QStringLiteral("debugfs"),
        QStringLiteral("tracefs"),     QStringLiteral("configfs"),  QStringLiteral("fusectl"),
        QStringLiteral("mqueue"),      QStringLiteral("hugetlbfs"), QStringLiteral("autofs"),
        QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"),  QStringLiteral("nsfs"),
        QStringLiteral("rpc_pipefs"),  QStringLiteral("selinuxfs"), QStringLiteral("overlay"),
        QStringLiteral("rootfs")};
    if (pseudoTypes.contains(mount.type))
        return false;
    // Removable media under /run/media is accepted before the /run exclusion below can drop it.
    if (Holds(QStringLiteral("/run/media"), mount.root))
        return true;
    for (const char* area :
         {"/proc", "/sys", "/dev", "/run", "/snap", "/boot", "/var/lib/docker", "/var/lib/containers"}) {
        if (Holds(QString::fromLatin1(area), mount.root))
            return false;
    }
    return true;
}

QString MountRootHolding(const std::vector<MountEntry>& mounts, const QString& path)
{
    const QString at = Normalised(path);
    QString best = QStringLiteral("/");
    for (const MountEntry& mount : mounts) {
        // A longer root that holds the path wins, so for "/mnt/usb/roms" with mounts "/mnt" and
        // "/mnt/usb" the answer is "/mnt/usb"; with no match it stays "/".
        if (mount.root.size() > best.size() && Holds(mount.root, at))
            best = mount.root;
    }
    return best;
}

DriveList BuildDriveList(const std::vector<MountEntry>& mounts, const QString& romsFolder,
                         const std::function<bool(const QString& root)>& ready)
{
    // A folder mounted over twice shows what was mounted last.
    std::vector<MountEntry> latest;
    for (const MountEntry& mount : mounts) {
        // A repeated mount point keeps its first position but takes the later entry's values.
        auto same =
            std::find_if(latest.begin(), latest.end(), [&](const MountEntry& m) { return m.root == mount.root; });
        if (same != latest.end())
            *same = mount;
        else
            latest.push_back(mount);
    }
    const QString holding = MountRootHolding(latest, romsFolder);
    DriveList list;
    for (const MountEntry& mount : latest) {
        // The holding mount is kept without asking ready, so a drive that does not answer still
        // appears when it holds the ROM folder.
        if (mount.root == holding || (IsDriveMount(mount) && ready(mount.root)))
            list.roots.append(mount.root);
    }
    // The holding root may be missing from the table (always so for an empty one); it is added so
    // that current can point at it.
    if (!list.roots.contains(holding))
        list.roots.append(holding);
    std::sort(list.roots.begin(), list.roots.end());
    // Sorted first and searched after, so current is the holding root's position in the sorted
    // list.
    list.current = static_cast<int>(list.roots.indexOf(holding));
    return list;
}

DriveList ListDrives(const QString& romsFolder)
{
    QFile table(QStringLiteral("/proc/self/mounts"));
    QByteArray text;
    // A table that cannot be opened leaves the text empty; the list then holds only the holding
    // root "/".
    if (table.open(QIODevice::ReadOnly))
        text = table.readAll();
    return BuildDriveList(ParseMounts(text), romsFolder,
                          [](const QString& root) { return FolderAnswers(QFile::encodeName(root)); });
}

} // namespace quilo
