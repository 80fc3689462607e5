#include "ui/main/FileIconList.h"

#include <QFileIconProvider>
#include <QPainter>
#include <QPixmap>

namespace orvanta {

namespace {

// A plain sheet of paper with a folded corner, for when the desktop theme has no icon.
QIcon DrawGenericFileIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(96, 96, 96));
    p.setBrush(Qt::white);
    const QPointF sheet[] = {{2.5, 0.5}, {10.5, 0.5}, {13.5, 3.5}, {13.5, 15.5}, {2.5, 15.5}};
    p.drawPolygon(sheet, 5);
    p.drawLine(QPointF(10.5, 0.5), QPointF(10.5, 3.5));
    p.drawLine(QPointF(10.5, 3.5), QPointF(13.5, 3.5));
    return QIcon(pixmap);
}

// A yellow folder with a tab, for when the desktop theme has no icon.
QIcon DrawFolderIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(128, 96, 0));
    p.setBrush(QColor(255, 212, 96));
    const QPointF folder[] = {{0.5, 3.5},  {5.5, 3.5},   {7.5, 5.5},
                              {15.5, 5.5}, {15.5, 13.5}, {0.5, 13.5}};
    p.drawPolygon(folder, 6);
    return QIcon(pixmap);
}

}  // namespace

FileIconList::FileIconList() {
    QIcon generic = QIcon::fromTheme(QStringLiteral("text-x-generic"));
    if (generic.isNull()) {
        generic = QFileIconProvider().icon(QFileIconProvider::File);
    }
    if (generic.isNull()) {
        generic = DrawGenericFileIcon();
    }
    m_genericFile = addIcon(generic);
}

FileIconList& FileIconList::instance() {
    static FileIconList list;
    return list;
}

int FileIconList::addIcon(const QIcon& icon) {
    m_icons.push_back(icon);
    return m_icons.size() - 1;
}

int FileIconList::folderIndex() {
    if (m_folder < 0) {
        QIcon folder = QIcon::fromTheme(QStringLiteral("folder"));
        if (folder.isNull()) {
            folder = QFileIconProvider().icon(QFileIconProvider::Folder);
        }
        if (folder.isNull()) {
            folder = DrawFolderIcon();
        }
        m_folder = addIcon(folder);
    }
    return m_folder;
}

QIcon FileIconList::icon(int index) const {
    return index >= 0 && index < m_icons.size() ? m_icons[index] : QIcon();
}

int FileIconList::indexForFile(QStringView name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    const QStringView suffix =
        dot <= 0 || dot + 1 == name.size() ? QStringView() : name.mid(dot + 1);
    // The list asks for every row it paints: an extension in plain letters is folded into a
    // buffer that keeps its room, so that a known extension costs no allocation.
    m_key.resize(0);
    bool plain = true;
    for (const QChar c : suffix) {
        if (c.unicode() >= 0x80) {
            plain = false;
            break;
        }
        m_key.append(c.toLower());
    }
    if (!plain) {
        m_key = suffix.toString().toLower();
    }
    const QString& extension = m_key;
    const auto found = m_byExtension.constFind(extension);
    if (found != m_byExtension.constEnd()) {
        return *found;
    }
    int index = m_genericFile;
    if (!extension.isEmpty()) {
        const QMimeType type =
            m_mime.mimeTypeForFile(QStringLiteral("x.") + extension, QMimeDatabase::MatchExtension);
        QIcon icon = QIcon::fromTheme(type.iconName());
        if (icon.isNull()) {
            icon = QIcon::fromTheme(type.genericIconName());
        }
        if (!icon.isNull()) {
            index = addIcon(icon);
        }
    }
    m_byExtension.insert(extension, index);
    return index;
}

}  // namespace orvanta
