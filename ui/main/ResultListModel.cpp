#include "ui/main/ResultListModel.h"

#include <algorithm>

#include "common/QtText.h"
#include "engine/Reasons.h"
#include "ui/main/FileIconList.h"

namespace orvanta {

ResultListModel::ResultListModel(FileIconList& icons, QObject* parent)
    : QAbstractListModel(parent), m_icons(icons) {}

void ResultListModel::setResultIcons(int failed, int done, int warning) {
    m_failedIcon = failed;
    m_doneIcon = done;
    m_warningIcon = warning;
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

bool ResultListModel::twoRows(std::size_t entry) const {
    return m_plan->kind() == PlanKind::Restore ||
           m_plan->entry(entry).verdict != Verdict::Unchanged;
}

void ResultListModel::setPlan(const Plan* plan) {
    beginResetModel();
    m_plan = plan;
    m_firstRow.clear();
    m_firstRow.shrink_to_fit();
    m_rows = 0;
    if (plan != nullptr) {
        std::size_t rows = 0;
        if (plan->kind() == PlanKind::Conversion) {
            m_firstRow.reserve(plan->size());
            for (std::size_t i = 0; i < plan->size(); ++i) {
                m_firstRow.push_back(static_cast<std::uint32_t>(rows));
                rows += twoRows(i) ? 2 : 1;
            }
        } else {
            rows = plan->size() * 2;
        }
        m_rows = static_cast<int>(std::min<std::size_t>(rows, INT32_MAX));
    }
    endResetModel();
}

void ResultListModel::entriesChanged(std::size_t first, std::size_t last) {
    if (m_plan == nullptr || first > last || last >= m_plan->size()) {
        return;
    }
    const int to = twoRows(last) ? rowOfEntry(last) + 1 : rowOfEntry(last);
    emit dataChanged(index(rowOfEntry(first)), index(to),
                     {Qt::DecorationRole, Qt::ToolTipRole, ImageIndexRole, WarningRole});
}

int ResultListModel::rowOfEntry(std::size_t entry) const {
    if (m_plan == nullptr || entry >= m_plan->size()) {
        return -1;
    }
    return m_plan->kind() == PlanKind::Conversion ? static_cast<int>(m_firstRow[entry])
                                                  : static_cast<int>(entry * 2);
}

std::size_t ResultListModel::entryOfRow(int row) const {
    if (m_plan->kind() == PlanKind::Restore) {
        return static_cast<std::size_t>(row / 2);
    }
    const auto it =
        std::upper_bound(m_firstRow.begin(), m_firstRow.end(), static_cast<std::uint32_t>(row));
    return static_cast<std::size_t>(it - m_firstRow.begin()) - 1;
}

int ResultListModel::rowKind(int row) const {
    const std::size_t entry = entryOfRow(row);
    if (!twoRows(entry)) {
        return UnchangedRow;
    }
    return row == rowOfEntry(entry) ? SourceRow : NewNameRow;
}

int ResultListModel::rowImage(int row) const {
    const std::size_t entry = entryOfRow(row);
    const PlanEntry& e = m_plan->entry(entry);
    const int kind = rowKind(row);
    if (kind == NewNameRow) {
        return e.result == Result::NotRun && e.verdict == Verdict::WillFail ? m_warningIcon : -1;
    }
    switch (e.result) {
        case Result::Renamed:
        case Result::AlreadyRestored:
            return m_doneIcon;
        case Result::Failed:
            return m_failedIcon;
        default:
            break;
    }
    // A record that can never be restored is marked from the start.
    if (m_plan->kind() == PlanKind::Restore && e.verdict == Verdict::WillFail &&
        (e.reason == Reason::BadRecord || e.reason == Reason::BadExtensionNumber)) {
        return m_failedIcon;
    }
    return m_icons.indexForFile(FromUtf8(m_plan->sourceName(entry)));
}

QString ResultListModel::rowCaption(int row) const {
    const std::size_t entry = entryOfRow(row);
    return FromUtf8(rowKind(row) == NewNameRow ? m_plan->targetName(entry)
                                               : m_plan->sourceName(entry));
}

QString ResultListModel::rowNote(int row) const {
    return ForDisplay(FromUtf8(EntryReason(*m_plan, entryOfRow(row))));
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    if (m_plan == nullptr || !index.isValid() || index.row() >= m_rows || index.column() != 0) {
        return {};
    }
    const int row = index.row();
    switch (role) {
        case Qt::DisplayRole:
            return rowCaption(row);
        case Qt::DecorationRole: {
            const int image = rowImage(row);
            return image >= 0 ? QVariant(m_icons.icon(image)) : QVariant();
        }
        case Qt::ToolTipRole: {
            const QString note = rowNote(row);
            return note.isEmpty() ? QVariant() : QVariant(note);
        }
        case RowKindRole:
            return rowKind(row);
        case ImageIndexRole:
            return rowImage(row);
        case WarningRole: {
            const PlanEntry& e = m_plan->entry(entryOfRow(row));
            return rowKind(row) == NewNameRow && e.result == Result::NotRun &&
                   e.verdict == Verdict::WillFail;
        }
        default:
            return {};
    }
}

}  // namespace orvanta
