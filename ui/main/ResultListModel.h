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
struct TreeFolder;

// The list of names as rows, computed from a plan when they are painted: a name that changes
// gives a row for its current name and one for its new name, a name that stays one greyed
// row. Nothing per row is stored but the plan itself, so a million names cost little more
// than the names. The model reads the plan it is given until it is cleared or given another.
// A row's data is worked out from one look-up of its entry, its caption decoded into a buffer
// kept between calls, so that painting a row allocates nothing of the model's own.
//
// A folder tree shows in sections: a header row with the folder's path (and, for a folder
// left as it is, why), then the rows of its plan. The model keeps a few numbers per folder
// shown, so a tree of thousands of folders stays as cheap as one folder of their names.
class ResultListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        RowKindRole = Qt::UserRole + 1,  // a RowKind
        ImageIndexRole,                  // position in the icon list, -1 for none
        // The new name of a file whose rename will fail, or the header of a folder left as
        // it is.
        WarningRole,
    };
    enum RowKind { SourceRow = 0, NewNameRow = 1, HeaderRow = 2, UnchangedRow = -2 };

    explicit ResultListModel(FileIconList& icons, QObject* parent = nullptr);

    // The icons of a failed and a done rename, and of a rename that will fail.
    void setResultIcons(int failed, int done, int warning);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;

    // Shows one folder's entries, without a header; nullptr shows nothing.
    void setPlan(const Plan* plan);
    // Shows a tree: each folder that has names or a problem, under a header with its path
    // (topPath, ending with "/", followed by its relative path). The folders, and the plans
    // they hold, are read until the model is cleared or given others.
    void setTree(std::string topPath, const std::vector<TreeFolder>& folders);
    // Adds a section at the end of a tree: plan under the header of folder, which must stay
    // where it is. Nothing is added for a folder that does not show.
    void appendSection(const Plan* plan, const TreeFolder& folder);
    // Whether a tree's folder has a section: it has names, or a problem to tell.
    static bool Shows(const Plan& plan, const TreeFolder& folder);
    void clear() { setPlan(nullptr); }

    // The results of entries first..last (inclusive) have changed: of the one plan shown, or
    // of a tree's plan.
    void entriesChanged(std::size_t first, std::size_t last);
    void entriesChanged(const Plan* plan, std::size_t first, std::size_t last);

    // The first row of an entry, and the entry of a row: of the one plan shown, or of a
    // tree's plan (-1 for a plan that is not shown).
    int rowOfEntry(std::size_t entry) const;
    int rowOfEntry(const Plan* plan, std::size_t entry) const;
    std::size_t entryOfRow(int row) const;
    // The plans shown, in order.
    std::size_t sectionCount() const { return m_sections.size(); }
    // The rows whose captions have the most characters and the most bytes (-1 with no rows):
    // the list measures them to know how wide its content is. Bytes favour Cyrillic, whose
    // letters are mostly wider than Latin ones.
    int widestRow() const { return m_widestRow; }
    int widestRowInBytes() const { return m_widestRowInBytes; }
    const Plan* sectionPlan(std::size_t section) const { return m_sections[section].plan; }

    int failedIcon() const { return m_failedIcon; }
    int doneIcon() const { return m_doneIcon; }
    int warningIcon() const { return m_warningIcon; }

    // What a row shows, for the program's tests.
    int rowKind(int row) const;
    int rowImage(int row) const;
    QString rowCaption(int row) const;
    QString rowNote(int row) const;

private:
    // One plan's rows: its header (a tree's), then its entries.
    struct Section {
        const Plan* plan = nullptr;
        const TreeFolder* folder = nullptr;  // the header's folder; none for a single plan
        std::uint32_t firstRow = 0;          // the header's row, or the first entry's
        std::uint32_t rows = 0;              // with the header
        std::size_t firstEntry = 0;          // a conversion: its entries' place in m_firstRow
    };
    // A row's section, entry and kind.
    struct RowPlace {
        const Section* section = nullptr;
        std::size_t entry = 0;
        int kind = UnchangedRow;
    };

    // Lays out a section's rows after those there are; rows past the last a list can number
    // are not shown.
    void AddSection(const Plan* plan, const TreeFolder* folder);
    void Reset(const Plan* plan);
    const Section* SectionOfPlan(const Plan* plan) const;
    int RowOfEntry(const Section& section, std::size_t entry) const;
    RowPlace PlaceOfRow(int row) const;
    // Whether the folder of the section is left as it is.
    static bool Refused(const Section& section);
    // The row's caption, in a buffer of the model that a later call may write over.
    const QString& CaptionOf(const RowPlace& place) const;
    // The row's picture; caption is the row's caption (only read for a current name).
    int ImageOf(const RowPlace& place, const QString& caption) const;
    bool WarningOf(const RowPlace& place) const;
    QString NoteOf(const RowPlace& place) const;

    FileIconList& m_icons;
    std::vector<Section> m_sections;
    std::string m_topPath;  // a tree's top folder, ending with "/"
    // Conversion sections: the first row of each entry (names that stay take one row).
    std::vector<std::uint32_t> m_firstRow;
    int m_rows = 0;
    int m_widestRow = -1;
    std::size_t m_widestLength = 0;  // its caption's characters
    int m_widestRowInBytes = -1;
    std::size_t m_widestBytes = 0;
    int m_failedIcon = -1;
    int m_doneIcon = -1;
    int m_warningIcon = -1;
    mutable std::size_t m_lastSection = 0;  // the section a plan was last looked up in
    // Kept between calls so that they keep their room. A caption handed out may still be held
    // a while (a style keeps the last row it laid out), so the next one goes into a buffer
    // that nobody shares.
    mutable std::string m_name;
    mutable std::array<QString, 3> m_captions;
    mutable QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

}  // namespace orvanta
