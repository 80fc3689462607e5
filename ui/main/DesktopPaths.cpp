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
#include "platform/Utf8.h"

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

bool LocalPathOfUrl(const QUrl& url, QString& path) {
    path.clear();
    // Only this machine's files, and only a path: a query or a fragment would be cut off
    // the name they belong to.
    if (url.scheme() != QStringLiteral("file") || url.hasQuery() || url.hasFragment()) {
        return false;
    }
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    // The escapes stand for the name's bytes. A slash or a NUL byte is no part of a name, and
    // bytes that are not UTF-8 have no exact text.
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toUtf8();
    if (encoded.contains("%2F") || encoded.contains("%2f") || encoded.contains("%00")) {
        return false;
    }
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    if (bytes.isEmpty() || bytes.front() != '/' ||
        !utf8::IsValid(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        return false;
    }
    path = QString::fromUtf8(bytes);
    return true;
}

QStringList PathsFromArguments(const QStringList& arguments, const QString& workingFolder) {
    QStringList paths;
    const QDir base(workingFolder);
    for (const QString& argument : arguments) {
        if (argument.isEmpty()) {
            continue;
        }
        QString path = argument;
        QString local;
        // A URL that names no file of this machine stays as it was typed, and its load tells
        // that there is no such file.
        if (argument.startsWith(QStringLiteral("file:")) &&
            LocalPathOfUrl(QUrl(argument, QUrl::StrictMode), local)) {
            path = local;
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
        QString path;
        if (!LocalPathOfUrl(url, path)) {
            return false;
        }
        found << path;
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
