/*
 * Builds the list of places shown at the top of the folder tree and tells whether a folder's
 * device answers. ListFolderVolumes puts the root first, then the home folder, then the mounted
 * volumes that IsUserVolume accepts. Every path is canonicalised and checked against a shared set,
 * so each place appears once, and the mounted volumes are sorted by path. IsUserVolume rejects
 * system mount points and pseudo file systems, and keeps only mounts that have a device path, a
 * network type or a "fuse." type.
 */
#include "ui/folders/FolderDialogVolumes.h"

#include <sys/statvfs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <set>

#include "common/QtText.h"
#include "texts/TextPair.h"

namespace orvanta {

namespace {

// Only the folder tree shows these two, so they live here rather than in the window texts.
const TextPair kComputer = {"Computer", "Компьютер"};
const TextPair kHomeFolder = {"Home folder", "Домашняя папка"};

// File systems that hold no user files, or that a user never loads from directly.
const std::set<QByteArray> kPseudoTypes = {
    "autofs",      "binfmt_misc", "bpf",          "cgroup",
    "cgroup2",     "configfs",    "debugfs",      "devpts",
    "devtmpfs",    "efivarfs",    "fusectl",      "hugetlbfs",
    "mqueue",      "nsfs",        "overlay",      "proc",
    "pstore",      "ramfs",       "rootfs",       "rpc_pipefs",
    "securityfs",  "selinuxfs",   "squashfs",     "sysfs",
    "tmpfs",       "tracefs",     "nfsd",         "fuse.gvfsd-fuse",
    "fuse.portal", "fuse.lxcfs",  "fuse.snapfuse"};

const std::set<QByteArray> kNetworkTypes = {"nfs",  "nfs4", "cifs",      "smb3",      "smbfs",
                                            "ceph", "afs",  "glusterfs", "fuse.sshfs"};

// The folder and anything below it count, but not a sibling that merely shares the prefix:
// "/runner" is not under "/run", because the test uses "/run/".
bool IsUnder(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + u'/');
}

bool IsSystemMountPoint(const QString& path) {
    // Removable media under "/run/media" are accepted before the list below, which would reject
    // them through "/run".
    if (IsUnder(path, QStringLiteral("/run/media"))) {
        return false;
    }
    static const char* const kSystem[] = {"/boot", "/dev",     "/proc",    "/run",
                                          "/sys",  "/snap",    "/var/lib", "/var/snap",
                                          "/efi",  "/var/run", "/var/lock"};
    return std::any_of(std::begin(kSystem), std::end(kSystem),
                       [&](const char* folder) { return IsUnder(path, QLatin1String(folder)); });
}

QString Canonical(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath gives an empty string for a path that does not exist, so such a path falls
    // back to its cleaned form.
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

}  // namespace

bool IsUserVolume(const QString& mountPoint, const QByteArray& fileSystemType,
                  const QByteArray& device) {
    if (!mountPoint.startsWith(u'/') || IsSystemMountPoint(mountPoint)) {
        return false;
    }
    // This test runs before the "fuse." prefix test, so listed FUSE types such as "fuse.lxcfs"
    // stay out.
    if (kPseudoTypes.count(fileSystemType) != 0) {
        return false;
    }
    return device.startsWith('/') || kNetworkTypes.count(fileSystemType) != 0 ||
           fileSystemType.startsWith("fuse.");
}

QString ComputerItemText() {
    return QTr(kComputer);
}

std::vector<FolderVolume> ListFolderVolumes() {
    std::vector<FolderVolume> volumes;
    volumes.push_back({QStringLiteral("/"), QStringLiteral("/"), FolderVolume::Kind::Root});
    // Holds the canonical paths already listed, so the home folder or a bind mount that resolves
    // to a listed path is skipped.
    QSet<QString> listed = {QStringLiteral("/")};

    const QString home = Canonical(QDir::homePath());
    // When the home folder resolves to "/", it is not listed a second time.
    if (!listed.contains(home) && QFileInfo(home).isDir()) {
        volumes.push_back({home, QTr(kHomeFolder), FolderVolume::Kind::Home});
        listed.insert(home);
    }

    std::vector<FolderVolume> mounted;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QString mountPoint = storage.rootPath();
        if (!IsUserVolume(mountPoint, storage.fileSystemType(), storage.device())) {
            continue;
        }
        const QString path = Canonical(mountPoint);
        if (listed.contains(path) || !QFileInfo(path).isDir()) {
            continue;
        }
        listed.insert(path);
        const QString label = storage.name();
        const bool network = kNetworkTypes.count(storage.fileSystemType()) != 0;
        // A labelled volume shows as, for example, "Backup (/mnt/backup)". An unlabelled one shows
        // its path alone.
        mounted.push_back({path,
                           label.isEmpty() ? path : label + QStringLiteral(" (") + path + u')',
                           network ? FolderVolume::Kind::Network : FolderVolume::Kind::Drive});
    }
    // Only the mounted volumes are sorted, so the root and the home folder stay first.
    std::sort(mounted.begin(), mounted.end(),
              [](const FolderVolume& a, const FolderVolume& b) { return a.path < b.path; });
    volumes.insert(volumes.end(), mounted.begin(), mounted.end());
    return volumes;
}

bool FolderDeviceReady(const QString& folder) {
    if (folder.isEmpty()) {
        return false;
    }
    const QByteArray name = QFile::encodeName(folder);
    struct statvfs facts {};
    int rc = 0;
    // statvfs is retried while a signal interrupts it. Any other failure, such as an unreadable
    // device or a missing folder, gives false.
    do {
        rc = ::statvfs(name.constData(), &facts);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

}  // namespace orvanta
