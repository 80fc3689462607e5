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
    option->palette.setColor(QPalette::Text, look.text);
    if (look.background.isValid()) {
        option->backgroundBrush = look.background;
    }
}

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
}

}  // namespace orvanta
