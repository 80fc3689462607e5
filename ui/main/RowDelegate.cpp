#include "ui/main/RowDelegate.h"

#include <QPainter>

#include "ui/main/ResultListModel.h"
#include "ui/main/RowLook.h"

namespace orvanta {

RowDelegate::RowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void RowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const int kind = index.data(ResultListModel::RowKindRole).toInt();
    const RowLook look = LookForRow(kind, m_highlightSources, option->font);
    option->font = look.font;
    option->palette.setColor(QPalette::Text, index.data(ResultListModel::WarningRole).toBool()
                                                 ? WarningText()
                                                 : look.text);
    if (look.background.isValid()) {
        option->backgroundBrush = look.background;
    }
    // A row without a picture keeps the picture's place, so that every name starts in the
    // same column.
    if (!(option->features & QStyleOptionViewItem::HasDecoration)) {
        static const QIcon blank = [] {
            QPixmap pixmap(16, 16);
            pixmap.fill(Qt::transparent);
            return QIcon(pixmap);
        }();
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = blank;
        option->decorationSize = QSize(16, 16);
    }
}

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
}

}  // namespace orvanta
