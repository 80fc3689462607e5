#pragma once

// Paths the desktop gives the program: the start-up arguments and what a file manager drops.

#include <QString>
#include <QStringList>

class QMimeData;
class QUrl;

namespace orvanta {

// The path a file URL names on this machine: no host or "localhost", no query or fragment,
// the escapes taken as the name's bytes (which must be UTF-8, with no escaped "/" or NUL).
// False for any other URL.
bool LocalPathOfUrl(const QUrl& url, QString& path);

// The start-up arguments as absolute paths: relative ones are taken from workingFolder, and
// file URLs (which some file managers pass) become their paths. Every argument is a path.
QStringList PathsFromArguments(const QStringList& arguments, const QString& workingFolder);

// The local paths of a drop. False when it carries no URL, or any URL that is not a local
// file's: such a drop is not taken at all.
bool DroppedPaths(const QMimeData* data, QStringList& paths);

// Whether path names a name database, to be restored from rather than converted: its first
// bytes are a name database's header, or it is a file whose name ends with ".vesk" (so that a
// database damaged at its start is told as such, not listed as a file to convert).
bool IsNameDatabase(const QString& path);

}  // namespace orvanta
