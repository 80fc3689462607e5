#include "ui/main/DesktopPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <cerrno>

#include "common/QtText.h"
#include "engine/NameDatabase.h"

namespace orvanta {

namespace {

// The first bytes of a regular file (a link followed). Opening does not wait on a pipe or a
// device, which are not databases anyway.
bool ReadFileStart(const std::string& path, std::size_t count, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    out.assign(count, '\0');
    std::size_t done = 0;
    while (ok && done < count) {
        const ssize_t got = ::read(fd, out.data() + done, count - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        ok = got > 0;
        done += ok ? static_cast<std::size_t>(got) : 0;
    }
    ::close(fd);
    return ok && done == count;
}

}  // namespace

QStringList PathsFromArguments(const QStringList& arguments, const QString& workingFolder) {
    QStringList paths;
    const QDir base(workingFolder);
    for (const QString& argument : arguments) {
        if (argument.isEmpty()) {
            continue;
        }
        QString path = argument;
        if (argument.startsWith(QStringLiteral("file://"))) {
            const QUrl url(argument);
            if (url.isLocalFile()) {
                path = url.toLocalFile();
            }
        }
        // Not cleaned: "link/.." must mean what the system makes of it.
        paths << (QDir::isAbsolutePath(path) ? path : base.absolutePath() + u'/' + path);
    }
    return paths;
}

bool DroppedPaths(const QMimeData* data, QStringList& paths) {
    paths.clear();
    if (data == nullptr || !data->hasUrls()) {
        return false;
    }
    QStringList found;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) {
            return false;
        }
        found << url.toLocalFile();
    }
    paths = found;
    return !paths.isEmpty();
}

bool IsNameDatabase(const QString& path) {
    if (QFileInfo(path).isDir()) {
        return false;
    }
    if (path.endsWith(QStringLiteral(".vesk"), Qt::CaseInsensitive)) {
        return true;
    }
    std::string start;
    DatabaseHeader header;
    return ReadFileStart(ToUtf8(path), kDatabaseHeaderSize, start) &&
           DecodeDatabaseHeader(start, header);
}

}  // namespace orvanta
