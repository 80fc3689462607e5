#include "ui/main/ResultListModel.h"

#include "ui/main/FileIconList.h"

namespace orvanta {

ResultListModel::ResultListModel(FileIconList& icons, QObject* parent)
    : QAbstractListModel(parent), m_icons(icons) {}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shown;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_shown || index.column() != 0) {
        return {};
    }
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return row.caption;
        case Qt::DecorationRole:
            return row.image >= 0 ? QVariant(m_icons.icon(row.image)) : QVariant();
        case Qt::ToolTipRole:
            return row.note.isEmpty() ? QVariant() : QVariant(row.note);
        case RowKindRole:
            return row.kind;
        case ImageIndexRole:
            return row.image;
        default:
            return {};
    }
}

int ResultListModel::addRow(QString caption, int image, int kind) {
    m_rows.push_back({std::move(caption), image, kind, {}});
    return static_cast<int>(m_rows.size()) - 1;
}

void ResultListModel::setRowImage(int row, int image) {
    if (row < 0 || row >= storedRows()) {
        return;
    }
    m_rows[static_cast<std::size_t>(row)].image = image;
    if (row < m_shown) {
        m_dirtyFirst = m_dirtyFirst < 0 ? row : std::min(m_dirtyFirst, row);
        m_dirtyLast = std::max(m_dirtyLast, row);
    }
}

void ResultListModel::setRowNote(int row, QString note) {
    if (row < 0 || row >= storedRows()) {
        return;
    }
    m_rows[static_cast<std::size_t>(row)].note = std::move(note);
    if (row < m_shown) {
        m_dirtyFirst = m_dirtyFirst < 0 ? row : std::min(m_dirtyFirst, row);
        m_dirtyLast = std::max(m_dirtyLast, row);
    }
}

void ResultListModel::flush() {
    if (m_dirtyFirst >= 0) {
        emit dataChanged(index(m_dirtyFirst), index(m_dirtyLast),
                         {Qt::DecorationRole, Qt::ToolTipRole, ImageIndexRole});
        m_dirtyFirst = m_dirtyLast = -1;
    }
    const int stored = storedRows();
    if (stored > m_shown) {
        beginInsertRows({}, m_shown, stored - 1);
        m_shown = stored;
        endInsertRows();
    }
}

void ResultListModel::clear() {
    beginResetModel();
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_shown = 0;
    m_dirtyFirst = m_dirtyLast = -1;
    endResetModel();
}

}  // namespace orvanta
