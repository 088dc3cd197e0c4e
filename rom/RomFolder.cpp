#include "rom/RomFolder.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <utility>

namespace quilo {

namespace {

constexpr QChar Separator = QLatin1Char('/');

// Without regard to case first; names equal but for case by their exact text.
void SortNames(QStringList& names)
{
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(static_cast<size_t>(names.size()));
    for (QString& name : names)
        keyed.emplace_back(name.toCaseFolded(), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (auto& entry : keyed)
        names.append(std::move(entry.second));
}

bool EndsWithNes(const char* name, size_t length)
{
    if (length < 4)
        return false;
    const char* ext = name + length - 4;
    return ext[0] == '.' && (ext[1] | 0x20) == 'n' && (ext[2] | 0x20) == 'e' && (ext[3] | 0x20) == 's';
}

// The entry's type after following links. The folder read gives most
// types for free; only links, and entries of file systems that do not
// report types, are asked of the file system, relative to the open folder
// so the path is not walked again per file.
bool HasType(int folderFd, const dirent& entry, mode_t wantedType)
{
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return static_cast<mode_t>(DTTOIF(entry.d_type)) == wantedType;
    struct stat info {};
    return ::fstatat(folderFd, entry.d_name, &info, 0) == 0 && (info.st_mode & S_IFMT) == wantedType;
}

// The visible entries of a folder whose name passes the test and whose type,
// after following links, is the wanted one.
template <typename NameTest>
QStringList ListEntries(const QString& folder, NameTest nameTest, mode_t wantedType)
{
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        const size_t length = std::char_traits<char>::length(name);
        if (name[0] == '.' || !nameTest(name, length))
            continue;
        if (!HasType(fd, *entry, wantedType))
            continue;
        names.append(QFile::decodeName(QByteArray(name, static_cast<qsizetype>(length))));
    }
    ::closedir(dir);
    SortNames(names);
    return names;
}

QString Normalised(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

bool Holds(const QString& root, const QString& path)
{
    return root == QStringLiteral("/") || path == root || path.startsWith(root + Separator);
}

// A mount table path writes blank, tab, newline and backslash as \ooo.
QString Unescaped(QByteArrayView field)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](qsizetype at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            bytes.append(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            bytes.append(field[i]);
        }
    }
    return QFile::decodeName(bytes);
}

} // namespace

QStringList ListRomFiles(const QString& folder) { return ListEntries(folder, EndsWithNes, S_IFREG); }

bool CanListFolder(const QString& folder)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return false;
    ::closedir(dir);
    return true;
}

FolderList BuildFolderList(const QString& path)
{
    FolderList list;
    list.path = Normalised(path);
    const QStringList parts = list.path.split(Separator, Qt::SkipEmptyParts);
    list.rows.push_back({QStringLiteral("/"), QStringLiteral("/"), 0});
    QString at;
    for (const QString& part : parts) {
        at += Separator + part;
        list.rows.push_back({at, part, static_cast<int>(list.rows.size())});
    }
    list.currentRow = static_cast<int>(list.rows.size()) - 1;
    const int subDepth = list.currentRow + 1;
    const QString prefix = list.path == QStringLiteral("/") ? QString() : list.path;
    for (const QString& name : ListEntries(list.path, [](const char*, size_t) { return true; }, S_IFDIR))
        list.rows.push_back({prefix + Separator + name, name, subDepth});
    return list;
}

std::vector<MountEntry> ParseMounts(QByteArrayView text)
{
    std::vector<MountEntry> mounts;
    const QByteArray all(text.data(), text.size());
    for (const QByteArray& line : all.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3)
            continue;
        mounts.push_back({Unescaped(fields[0]), Unescaped(fields[1]), QString::fromLatin1(fields[2])});
    }
    return mounts;
}

bool IsDriveMount(const MountEntry& mount)
{
    if (mount.root == QStringLiteral("/"))
        return true;
    static const QSet<QString> pseudoTypes{
        QStringLiteral("proc"),      QStringLiteral("sysfs"),     QStringLiteral("devtmpfs"),
        QStringLiteral("devpts"),    QStringLiteral("tmpfs"),     QStringLiteral("ramfs"),
        QStringLiteral("cgroup"),    QStringLiteral("cgroup2"),   QStringLiteral("securityfs"),
        QStringLiteral("pstore"),    QStringLiteral("bpf"),       QStringLiteral("debugfs"),
        QStringLiteral("tracefs"),   QStringLiteral("configfs"),  QStringLiteral("fusectl"),
        QStringLiteral("mqueue"),    QStringLiteral("hugetlbfs"), QStringLiteral("autofs"),
        QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"), QStringLiteral("nsfs"),
        QStringLiteral("rpc_pipefs"), QStringLiteral("selinuxfs"), QStringLiteral("overlay"),
        QStringLiteral("rootfs")};
    if (pseudoTypes.contains(mount.type))
        return false;
    if (Holds(QStringLiteral("/run/media"), mount.root))
        return true;
    for (const char* area : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot", "/var/lib/docker", "/var/lib/containers"}) {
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
        auto same = std::find_if(latest.begin(), latest.end(), [&](const MountEntry& m) { return m.root == mount.root; });
        if (same != latest.end())
            *same = mount;
        else
            latest.push_back(mount);
    }
    const QString holding = MountRootHolding(latest, romsFolder);
    DriveList list;
    for (const MountEntry& mount : latest) {
        if (mount.root == holding || (IsDriveMount(mount) && ready(mount.root)))
            list.roots.append(mount.root);
    }
    if (!list.roots.contains(holding))
        list.roots.append(holding);
    std::sort(list.roots.begin(), list.roots.end());
    list.current = static_cast<int>(list.roots.indexOf(holding));
    return list;
}

DriveList ListDrives(const QString& romsFolder)
{
    QFile table(QStringLiteral("/proc/self/mounts"));
    QByteArray text;
    if (table.open(QIODevice::ReadOnly))
        text = table.readAll();
    return BuildDriveList(ParseMounts(text), romsFolder, [](const QString& root) {
        const QByteArray name = QFile::encodeName(root);
        struct stat info {};
        struct statvfs volume {};
        return ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && ::statvfs(name.constData(), &volume) == 0;
    });
}

} // namespace quilo
