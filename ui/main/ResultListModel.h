#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringDecoder>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Plan.h"

namespace orvanta {

class FileIconList;

// The list of names as rows, computed from a plan when they are painted: a name that changes
// gives a row for its current name and one for its new name, a name that stays one greyed
// row. Nothing per row is stored but the plan itself, so a million names cost little more
// than the names. The model reads the plan it is given until it is cleared or given another.
// A row's data is worked out from one look-up of its entry, its caption decoded into a buffer
// kept between calls, so that painting a row allocates nothing of the model's own.
class ResultListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        RowKindRole = Qt::UserRole + 1,  // 0 current name, 1 new name, -2 a name that stays
        ImageIndexRole,                  // position in the icon list, -1 for none
        WarningRole,                     // the new name of a file whose rename will fail
    };
    enum RowKind { SourceRow = 0, NewNameRow = 1, UnchangedRow = -2 };

    explicit ResultListModel(FileIconList& icons, QObject* parent = nullptr);

    // The icons of a failed and a done rename, and of a rename that will fail.
    void setResultIcons(int failed, int done, int warning);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;

    // Shows the plan's entries; nullptr shows nothing.
    void setPlan(const Plan* plan);
    // The results of entries first..last (inclusive) have changed.
    void entriesChanged(std::size_t first, std::size_t last);
    void clear() { setPlan(nullptr); }

    // The first row of an entry, and the entry of a row.
    int rowOfEntry(std::size_t entry) const;
    std::size_t entryOfRow(int row) const;

    int failedIcon() const { return m_failedIcon; }
    int doneIcon() const { return m_doneIcon; }
    int warningIcon() const { return m_warningIcon; }

    // What a row shows, for the program's tests.
    int rowKind(int row) const;
    int rowImage(int row) const;
    QString rowCaption(int row) const;
    QString rowNote(int row) const;

private:
    // A row's entry and kind.
    struct RowPlace {
        std::size_t entry = 0;
        int kind = UnchangedRow;
    };

    bool twoRows(std::size_t entry) const;
    RowPlace PlaceOfRow(int row) const;
    // The row's caption, in a buffer of the model that a later call may write over.
    const QString& CaptionOf(const RowPlace& place) const;
    // The row's picture; caption is the row's caption (only read for a current name).
    int ImageOf(const RowPlace& place, const QString& caption) const;
    bool WarningOf(const RowPlace& place) const;

    FileIconList& m_icons;
    const Plan* m_plan = nullptr;
    // Conversion: the first row of each entry (names that stay take one row).
    std::vector<std::uint32_t> m_firstRow;
    int m_rows = 0;
    int m_failedIcon = -1;
    int m_doneIcon = -1;
    int m_warningIcon = -1;
    // Kept between calls so that they keep their room. A caption handed out may still be held
    // a while (a style keeps the last row it laid out), so the next one goes into a buffer
    // that nobody shares.
    mutable std::string m_name;
    mutable std::array<QString, 3> m_captions;
    mutable QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

}  // namespace orvanta
