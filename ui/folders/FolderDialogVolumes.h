#pragma once

// The places the folder dialog shows under its top item (the computer): the file system's
// root, the user's home folder and the mounted volumes the user keeps files on; and the test
// whether the device of a folder can be read.

#include <QByteArray>
#include <QString>

#include <vector>

namespace orvanta {

struct FolderVolume {
    enum class Kind { Root, Home, Drive, Network };

    QString path;  // absolute and canonical, without a final "/" ("/" for the root)
    QString text;  // what the tree shows
    Kind kind = Kind::Drive;
};

// Whether a mounted file system belongs in the tree: a disk, a removable medium, a network
// share or a user's FUSE mount; not the kernel's pseudo file systems, RAM disks, snap images,
// container layers or the system's own mount points (/boot, /proc, /run and the like;
// /run/media, where removable media are mounted, is kept).
bool IsUserVolume(const QString& mountPoint, const QByteArray& fileSystemType,
                  const QByteArray& device);

// The text of the tree's top item, the computer, in the current language.
QString ComputerItemText();

// The top item's children: "/", the home folder, then the user volumes by path. A volume
// mounted at "/" or at the home folder is not listed twice; neither is a mount point that is
// not a folder (a single file bound into place).
std::vector<FolderVolume> ListFolderVolumes();

// The drive-ready test: whether the file system holding the folder answers (statvfs). A
// folder that no longer exists, or that lies on a device that is gone, is not ready.
bool FolderDeviceReady(const QString& folder);

}  // namespace orvanta
