/*
 * Measures strings with QFontMetrics and shortens paths by dropping leading folders until the
 * result fits.
 */
#include "common/TextMeasure.h"

#include <QFontMetrics>
#include <QStringList>

namespace orvanta {

int TextPixelWidth(const QString& text, const QFont& font) {
    return QFontMetrics(font).horizontalAdvance(text);
}

QString ShortenPath(const QString& path, const QFont& font, int maxWidth) {
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(path) <= maxWidth) {
        return path;
    }
    const QString root = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    const bool endsWithSlash = path.size() > 1 && path.endsWith(u'/');
    // Empty parts are skipped, so "/a//b/" splits into "a" and "b". The root and a trailing slash
    // are put back separately.
    QStringList folders = path.mid(root.size()).split(u'/', Qt::SkipEmptyParts);
    if (folders.size() < 2) {
        return path;  // nothing before the last part to leave out
    }
    QString last = folders.takeLast();
    if (endsWithSlash) {
        last += u'/';
    }
    const QString dots = QStringLiteral(".../");
    // Each pass drops one more leading folder and builds the path again. For
    // "/usr/share/docs/x.txt" the tries are "/.../share/docs/x.txt", "/.../docs/x.txt" and then
    // "/.../x.txt".
    while (!folders.isEmpty()) {
        folders.removeFirst();
        QString candidate = root + dots;
        for (const QString& folder : folders) {
            candidate += folder + u'/';
        }
        candidate += last;
        if (metrics.horizontalAdvance(candidate) <= maxWidth) {
            return candidate;
        }
    }
    // Reached only when even the root, the dots and the last part together are too wide. For a
    // relative path this is the same as the last try.
    return dots + last;
}

}  // namespace orvanta
