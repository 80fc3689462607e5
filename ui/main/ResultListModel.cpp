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

ResultListModel::RowPlace ResultListModel::PlaceOfRow(int row) const {
    RowPlace place;
    place.entry = entryOfRow(row);
    if (!twoRows(place.entry)) {
        place.kind = UnchangedRow;
    } else {
        place.kind = row == rowOfEntry(place.entry) ? SourceRow : NewNameRow;
    }
    return place;
}

const QString& ResultListModel::CaptionOf(const RowPlace& place) const {
    if (place.kind == NewNameRow) {
        m_plan->targetName(place.entry, m_name);
    } else {
        m_plan->sourceName(place.entry, m_name);
    }
    // A buffer keeps its room; the first that nobody else holds is written over.
    QString* caption = &m_captions[0];
    for (QString& buffer : m_captions) {
        if (buffer.isNull() || buffer.isDetached()) {
            caption = &buffer;
            break;
        }
    }
    caption->resize(m_decoder.requiredSpace(static_cast<qsizetype>(m_name.size())));
    const QChar* end = m_decoder.appendToBuffer(
        caption->data(), QByteArrayView(m_name.data(), static_cast<qsizetype>(m_name.size())));
    caption->resize(end - caption->constData());
    return *caption;
}

int ResultListModel::ImageOf(const RowPlace& place, const QString& caption) const {
    const PlanEntry& e = m_plan->entry(place.entry);
    if (place.kind == NewNameRow) {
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
    return m_icons.indexForFile(caption);
}

bool ResultListModel::WarningOf(const RowPlace& place) const {
    const PlanEntry& e = m_plan->entry(place.entry);
    return place.kind == NewNameRow && e.result == Result::NotRun && e.verdict == Verdict::WillFail;
}

int ResultListModel::rowKind(int row) const {
    return PlaceOfRow(row).kind;
}

int ResultListModel::rowImage(int row) const {
    const RowPlace place = PlaceOfRow(row);
    return ImageOf(place, place.kind == NewNameRow ? QString() : CaptionOf(place));
}

QString ResultListModel::rowCaption(int row) const {
    return CaptionOf(PlaceOfRow(row));
}

QString ResultListModel::rowNote(int row) const {
    return ForDisplay(FromUtf8(EntryReason(*m_plan, entryOfRow(row))));
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    QModelRoleData data(role);
    multiData(index, data);
    return data.data();
}

void ResultListModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const {
    if (m_plan == nullptr || !index.isValid() || index.row() >= m_rows || index.column() != 0) {
        for (QModelRoleData& data : roleDataSpan) {
            data.clearData();
        }
        return;
    }
    const RowPlace place = PlaceOfRow(index.row());
    const QString* captioned = nullptr;
    const auto caption = [&]() -> const QString& {
        if (captioned == nullptr) {
            captioned = &CaptionOf(place);
        }
        return *captioned;
    };
    const auto image = [&] {
        // Only a current name's picture depends on the name.
        return ImageOf(place, place.kind == NewNameRow ? QString() : caption());
    };
    for (QModelRoleData& data : roleDataSpan) {
        switch (data.role()) {
            case Qt::DisplayRole:
                data.setData(caption());
                break;
            case Qt::DecorationRole: {
                const int picture = image();
                if (picture >= 0) {
                    data.setData(m_icons.icon(picture));
                } else {
                    data.clearData();
                }
                break;
            }
            case Qt::ToolTipRole: {
                const QString note = ForDisplay(FromUtf8(EntryReason(*m_plan, place.entry)));
                if (note.isEmpty()) {
                    data.clearData();
                } else {
                    data.setData(note);
                }
                break;
            }
            case RowKindRole:
                data.setData(place.kind);
                break;
            case ImageIndexRole:
                data.setData(image());
                break;
            case WarningRole:
                data.setData(WarningOf(place));
                break;
            default:
                data.clearData();
                break;
        }
    }
}

}  // namespace orvanta
