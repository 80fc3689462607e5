#pragma once

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QString>
#include <QVector>

namespace orvanta {

// The program-wide list of small icons that the list of names draws from: a file's icon by
// its type, looked up once per extension and cached, a folder's, plus any icon the program
// adds itself (the result icons). An icon index is a position in this list.
class FileIconList final {
public:
    FileIconList();

    // The icon of a file, chosen by its name's extension (the file is not opened).
    int indexForFile(QStringView name);
    // The icon of a folder: a tree's folder headers and subfolder names.
    int folderIndex();
    int addIcon(const QIcon& icon);
    QIcon icon(int index) const;
    int size() const { return m_icons.size(); }

    // The shared list of the running program.
    static FileIconList& instance();

private:
    QVector<QIcon> m_icons;
    QHash<QString, int> m_byExtension;
    QMimeDatabase m_mime;
    int m_genericFile = -1;
    int m_folder = -1;  // added when first asked for
    QString m_key;      // the extension looked up last
};

}  // namespace orvanta
