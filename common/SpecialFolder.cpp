/*
 * Maps each folder kind to a path that is fixed, read from the process's current directory, or
 * taken from the TMPDIR variable, then adds a slash to the end when asked. FolderOf picks the path
 * and SpecialFolder changes only its ending.
 */
#include "common/SpecialFolder.h"

#include <QDir>

namespace orvanta {

namespace {

QString FolderOf(SpecialFolderKind kind) {
    switch (kind) {
        case SpecialFolderKind::CurrentDirectory:
            return QDir::currentPath();
        case SpecialFolderKind::System:
            return QStringLiteral("/");
        case SpecialFolderKind::SystemLibraries:
            return QStringLiteral("/usr/lib");
        case SpecialFolderKind::Programs:
            return QStringLiteral("/usr");
        case SpecialFolderKind::Temporary: {
            const QString fromEnvironment = qEnvironmentVariable("TMPDIR");
            return fromEnvironment.isEmpty() ? QStringLiteral("/tmp") : fromEnvironment;
        }
        case SpecialFolderKind::SharedData:
            return QStringLiteral("/usr/share");
        case SpecialFolderKind::Fonts:
            return QStringLiteral("/usr/share/fonts");
    }
    // Reached only for a value outside the enumeration, such as one cast from an int. The empty
    // result becomes "/" when trailingSlash is set.
    return QString();
}

}  // namespace

QString SpecialFolder(SpecialFolderKind kind, bool trailingSlash) {
    QString path = FolderOf(kind);
    // "/" for System already ends with a slash, so it stays "/" and never becomes "//".
    if (trailingSlash && !path.endsWith(u'/')) {
        path += u'/';
    }
    return path;
}

}  // namespace orvanta
