/*
 * Turns one plan, or a tree of folder plans, into a flat Qt list, and works out each row's
 * caption, picture, tooltip and warning only when asked. AddSection appends one Section per plan,
 * recording where its rows start. For a conversion plan it also records in m_firstRow the first
 * row of every entry. A restore plan needs no such table, since each of its entries takes two
 * rows. PlaceOfRow maps a row back to its section, entry and kind by binary search, and each
 * accessor starts from that place. setPlan, setTree and appendSection lay rows out inside Qt's
 * reset or insert notifications, and the row count never exceeds INT32_MAX.
 */
#include "ui/main/ResultListModel.h"

#include <algorithm>
#include <climits>

#include "common/QtText.h"
#include "engine/Reasons.h"
#include "engine/Tree.h"
#include "ui/main/FileIconList.h"

namespace orvanta {

namespace {

// Characters of UTF-8 text: every byte but those that continue a character.
std::size_t Utf8Length(std::string_view text) {
    std::size_t length = 0;
    for (const char c : text) {
        // Bytes of the form 10xxxxxx continue a character. For example, a two-byte letter followed
        // by an ASCII letter is three bytes with one continuation byte, so the length is 2.
        length += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return length;
}

// Between a header's path and why its folder was left as it is.
constexpr char kProblemGap[] = "   ";

// The rows of a plan's entries: a name that changes takes two, one that stays one.
std::uint64_t EntryRows(const Plan& plan) {
    // This must match AddSection's layout, since appendSection announces this count before the
    // rows are laid out. Every entry of a restore plan takes two rows, whatever its verdict.
    if (plan.kind() == PlanKind::Restore) {
        return std::uint64_t{plan.size()} * 2;
    }
    std::uint64_t rows = 0;
    for (const PlanEntry& e : plan.entries()) {
        rows += e.verdict != Verdict::Unchanged ? 2 : 1;
    }
    return rows;
}

}  // namespace

ResultListModel::ResultListModel(FileIconList& icons, QObject* parent)
    : QAbstractListModel(parent), m_icons(icons) {}

void ResultListModel::setResultIcons(int failed, int done, int warning) {
    // Positions in the icon list. They stay -1 until set, and -1 gives a row no picture.
    m_failedIcon = failed;
    m_doneIcon = done;
    m_warningIcon = warning;
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : m_rows;
}

bool ResultListModel::Shows(const Plan& plan, const TreeFolder& folder) {
    return !plan.empty() || !folder.problem.empty();
}

// Emits no model signals itself, so each caller wraps it. shrink_to_fit frees the entry table,
// which for a million names is large. m_lastSection is reset so it cannot point past the new
// sections.
void ResultListModel::Reset(const Plan* plan) {
    m_sections.clear();
    m_firstRow.clear();
    m_firstRow.shrink_to_fit();
    m_topPath.clear();
    m_rows = 0;
    m_widestRow = -1;
    m_widestLength = 0;
    m_widestRowInBytes = -1;
    m_widestBytes = 0;
    m_lastSection = 0;
    if (plan != nullptr) {
        AddSection(plan, nullptr);
    }
}

void ResultListModel::AddSection(const Plan* plan, const TreeFolder* folder) {
    Section section;
    section.plan = plan;
    section.folder = folder;
    section.firstRow = static_cast<std::uint32_t>(m_rows);
    section.firstEntry = m_firstRow.size();
    // In a tree section, the entries start after the header row.
    std::uint64_t row = std::uint64_t{section.firstRow} + (folder != nullptr ? 1 : 0);
    const auto widen = [this](std::uint64_t atRow, std::string_view caption) {
        // A row this far out is never shown, so it is not measured. This also keeps the int casts
        // below in range.
        if (atRow >= INT32_MAX) {
            return;
        }
        const std::size_t length = Utf8Length(caption);
        // Only a strictly longer caption wins, so on a tie the earlier row stays the widest.
        if (length > m_widestLength) {
            m_widestLength = length;
            m_widestRow = static_cast<int>(atRow);
        }
        if (caption.size() > m_widestBytes) {
            m_widestBytes = caption.size();
            m_widestRowInBytes = static_cast<int>(atRow);
        }
    };
    if (folder != nullptr) {
        widen(section.firstRow, m_topPath + folder->relative + folder->problem);
    }
    std::string target;
    const bool conversion = plan->kind() == PlanKind::Conversion;
    if (conversion) {
        m_firstRow.reserve(m_firstRow.size() + plan->size());
    }
    for (std::size_t i = 0; i < plan->size(); ++i) {
        // An unchanged name takes one row only in a conversion plan.
        const bool twoRows = !conversion || plan->entry(i).verdict != Verdict::Unchanged;
        if (conversion) {
            m_firstRow.push_back(
                static_cast<std::uint32_t>(std::min<std::uint64_t>(row, INT32_MAX)));
        }
        // Neither caption of an entry is longer, in bytes or characters, than its stored name
        // with its extension (transliteration never lengthens a name): only an entry that
        // could beat the widest yet is spelled out.
        const std::size_t bound =
            plan->storedName(i).size() + (conversion ? 0 : plan->dotExtension(i).size());
        // An entry can only beat one of the two records if its bound exceeds the smaller of them.
        // For example, with records of 20 characters and 30 bytes, a name bounded by 18 is never
        // decoded.
        if (bound > std::min(m_widestLength, m_widestBytes)) {
            plan->sourceName(i, target);
            widen(row, target);
            if (twoRows) {
                plan->targetName(i, target);
                widen(row + 1, target);
            }
        }
        row += twoRows ? 2 : 1;
    }
    // Rows past the last a list can number are not shown.
    row = std::min<std::uint64_t>(row, INT32_MAX);
    // Includes the header row.
    section.rows = static_cast<std::uint32_t>(row - section.firstRow);
    m_rows = static_cast<int>(row);
    m_sections.push_back(section);
}

void ResultListModel::setPlan(const Plan* plan) {
    beginResetModel();
    Reset(plan);
    endResetModel();
}

void ResultListModel::setTree(std::string topPath, const std::vector<TreeFolder>& folders) {
    beginResetModel();
    Reset(nullptr);
    m_topPath = std::move(topPath);
    for (const TreeFolder& folder : folders) {
        // Once the limit is reached, every later folder is left out.
        if (Shows(folder.loaded.plan, folder) && m_rows < INT32_MAX) {
            AddSection(&folder.loaded.plan, &folder);
        }
    }
    endResetModel();
}

void ResultListModel::appendSection(const Plan* plan, const TreeFolder& folder) {
    if (!Shows(*plan, folder)) {
        return;
    }
    // The 1 is the header row. Unlike AddSection's cap, a section that would pass the limit is
    // left out whole.
    const std::uint64_t rows = 1 + EntryRows(*plan);
    if (static_cast<std::uint64_t>(m_rows) + rows > INT32_MAX) {
        return;
    }
    // Qt takes an inclusive last row.
    beginInsertRows(QModelIndex(), m_rows, m_rows + static_cast<int>(rows) - 1);
    AddSection(plan, &folder);
    endInsertRows();
}

const ResultListModel::Section* ResultListModel::SectionOfPlan(const Plan* plan) const {
    if (plan == nullptr) {
        return nullptr;
    }
    // A run goes through one plan at a time: the last one found is most often asked again.
    if (m_lastSection < m_sections.size() && m_sections[m_lastSection].plan == plan) {
        return &m_sections[m_lastSection];
    }
    // If the cached section does not match, a linear search runs and its result becomes the new
    // cache. The cache is mutable, so this const method can update it.
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        if (m_sections[i].plan == plan) {
            m_lastSection = i;
            return &m_sections[i];
        }
    }
    return nullptr;
}

void ResultListModel::entriesChanged(std::size_t first, std::size_t last) {
    if (m_sections.empty()) {
        return;
    }
    // The one-plan overload means the first section.
    entriesChanged(m_sections.front().plan, first, last);
}

void ResultListModel::entriesChanged(const Plan* plan, std::size_t first, std::size_t last) {
    const Section* section = SectionOfPlan(plan);
    // Ranges that are reversed or that run past the plan are ignored.
    if (section == nullptr || first > last || last >= plan->size()) {
        return;
    }
    // From the first entry's first row to the row before the entry after the last.
    std::uint64_t from = 0;
    std::uint64_t end = 0;
    if (plan->kind() == PlanKind::Restore) {
        const std::uint64_t start =
            std::uint64_t{section->firstRow} + (section->folder != nullptr ? 1 : 0);
        // For example, a tree section at row 10 with entries 3..4 gives start 11, from 17 and end
        // 21, so rows 17 to 20 change.
        from = start + std::uint64_t{first} * 2;
        end = start + std::uint64_t{last} * 2 + 2;
    } else {
        from = m_firstRow[section->firstEntry + first];
        // The range ends at the next entry's first row, or at the section's end after the last
        // entry.
        end = last + 1 < plan->size() ? m_firstRow[section->firstEntry + last + 1]
                                      : std::uint64_t{section->firstRow} + section->rows;
    }
    // Rows past the cap do not exist in the list.
    end = std::min<std::uint64_t>(end, static_cast<std::uint64_t>(m_rows));
    if (from >= end) {
        return;
    }
    // Only the roles that depend on an entry's result are announced.
    emit dataChanged(index(static_cast<int>(from)), index(static_cast<int>(end - 1)),
                     {Qt::DecorationRole, Qt::ToolTipRole, ImageIndexRole, WarningRole});
}

int ResultListModel::RowOfEntry(const Section& section, std::size_t entry) const {
    if (entry >= section.plan->size()) {
        return -1;
    }
    // An entry's first row is its current-name row.
    const std::uint64_t row =
        section.plan->kind() == PlanKind::Conversion
            ? m_firstRow[section.firstEntry + entry]
            : std::uint64_t{section.firstRow} + (section.folder != nullptr ? 1 : 0) + entry * 2;
    return row < static_cast<std::uint64_t>(m_rows) ? static_cast<int>(row) : -1;
}

int ResultListModel::rowOfEntry(std::size_t entry) const {
    return m_sections.empty() ? -1 : RowOfEntry(m_sections.front(), entry);
}

int ResultListModel::rowOfEntry(const Plan* plan, std::size_t entry) const {
    const Section* section = SectionOfPlan(plan);
    return section == nullptr ? -1 : RowOfEntry(*section, entry);
}

std::size_t ResultListModel::entryOfRow(int row) const {
    // A header row gives entry 0, because the place's entry is left at its default.
    return PlaceOfRow(row).entry;
}

ResultListModel::RowPlace ResultListModel::PlaceOfRow(int row) const {
    const auto r = static_cast<std::uint32_t>(row);
    // The last section that starts at or before the row.
    auto it = std::upper_bound(
        m_sections.begin(), m_sections.end(), r,
        [](std::uint32_t value, const Section& section) { return value < section.firstRow; });
    RowPlace place;
    place.section = &*(it - 1);
    const Section& section = *place.section;
    if (section.folder != nullptr && r == section.firstRow) {
        place.kind = HeaderRow;
        return place;
    }
    const std::uint32_t start = section.firstRow + (section.folder != nullptr ? 1 : 0);
    if (section.plan->kind() == PlanKind::Restore) {
        // For example, with start 11, row 16 gives entry 2 with remainder 1, which is a new-name
        // row.
        place.entry = (r - start) / 2;
        place.kind = (r - start) % 2 == 0 ? SourceRow : NewNameRow;
        return place;
    }
    // The rows an entry was given when the plan was laid out, whatever its verdict now.
    const auto begin = m_firstRow.begin() + static_cast<std::ptrdiff_t>(section.firstEntry);
    const auto end = begin + static_cast<std::ptrdiff_t>(section.plan->size());
    // The last entry whose first row is at or before r.
    const auto entry = std::upper_bound(begin, end, r) - 1;
    place.entry = static_cast<std::size_t>(entry - begin);
    const std::uint64_t next =
        entry + 1 != end ? *(entry + 1) : std::uint64_t{section.firstRow} + section.rows;
    // For example, with first rows [5, 7, 8] and a section ending at 10: row 7 is entry 1, whose
    // next row is 8, so it is an unchanged row. Row 9 is entry 2, which spans rows 8 to 9, so it
    // is that entry's new name.
    if (next - *entry == 1) {
        place.kind = UnchangedRow;
    } else {
        place.kind = r == *entry ? SourceRow : NewNameRow;
    }
    return place;
}

bool ResultListModel::Refused(const Section& section) {
    return section.folder != nullptr && section.folder->state == TreeFolderState::Refused;
}

const QString& ResultListModel::CaptionOf(const RowPlace& place) const {
    if (place.kind == HeaderRow) {
        const TreeFolder& folder = *place.section->folder;
        // m_name is reused, so it keeps its room between rows.
        m_name.assign(m_topPath);
        m_name += folder.relative;
        if (!folder.problem.empty()) {
            m_name += kProblemGap;
            m_name += folder.problem;
        }
    } else if (place.kind == NewNameRow) {
        place.section->plan->targetName(place.entry, m_name);
    } else {
        place.section->plan->sourceName(place.entry, m_name);
    }
    // A buffer keeps its room; the first that nobody else holds is written over.
    QString* caption = &m_captions[0];
    for (QString& buffer : m_captions) {
        // A null or detached buffer is held by no one else. If all three are shared, the first is
        // used anyway, and writing to it makes Qt copy it, so the holders keep their text.
        if (buffer.isNull() || buffer.isDetached()) {
            caption = &buffer;
            break;
        }
    }
    // Sized for the worst case, then cut to what the decoder wrote. The stateless decoder carries
    // nothing from one caption to the next.
    caption->resize(m_decoder.requiredSpace(static_cast<qsizetype>(m_name.size())));
    const QChar* end = m_decoder.appendToBuffer(
        caption->data(), QByteArrayView(m_name.data(), static_cast<qsizetype>(m_name.size())));
    caption->resize(end - caption->constData());
    return *caption;
}

int ResultListModel::ImageOf(const RowPlace& place, const QString& caption) const {
    if (place.kind == HeaderRow) {
        const TreeFolder& folder = *place.section->folder;
        // A header is marked failed for a problem or a refusal before its run state is looked at.
        if (!folder.problem.empty() || folder.state == TreeFolderState::Refused) {
            return m_failedIcon;
        }
        if (folder.state == TreeFolderState::Ran) {
            return folder.summary.clean() ? m_doneIcon : m_failedIcon;
        }
        // A folder not run for want of names it could rename shows the names that failed.
        if (folder.state == TreeFolderState::Unchanged && folder.summary.failed > 0) {
            return m_failedIcon;
        }
        return m_icons.folderIndex();
    }
    const Plan& plan = *place.section->plan;
    const PlanEntry& e = plan.entry(place.entry);
    if (place.kind == NewNameRow) {
        // A new-name row shows only the warning picture, or none.
        return WarningOf(place) ? m_warningIcon : -1;
    }
    // A result, once there is one, takes precedence over the verdict.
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
    if (plan.kind() == PlanKind::Restore && e.verdict == Verdict::WillFail &&
        (e.reason == Reason::BadRecord || e.reason == Reason::BadExtensionNumber ||
         e.reason == Reason::ReservedName)) {
        return m_failedIcon;
    }
    if ((e.flags & kFolderEntry) != 0) {
        return m_icons.folderIndex();
    }
    // Other entries get their picture from their current name, the caption.
    return m_icons.indexForFile(caption);
}

bool ResultListModel::WarningOf(const RowPlace& place) const {
    if (place.kind == HeaderRow) {
        return !place.section->folder->problem.empty();
    }
    const PlanEntry& e = place.section->plan->entry(place.entry);
    // A name that will not be renamed: its own reason, or its folder's.
    return place.kind == NewNameRow && e.result == Result::NotRun &&
           (e.verdict == Verdict::WillFail ||
            (e.verdict != Verdict::Unchanged && Refused(*place.section)));
}

QString ResultListModel::NoteOf(const RowPlace& place) const {
    const TreeFolder* folder = place.section->folder;
    if (place.kind == HeaderRow) {
        // The whole path, which a narrow list may cut, and why the folder was left.
        std::string note = m_topPath + folder->relative;
        if (!folder->problem.empty()) {
            note += '\r';
            note += folder->problem;
        }
        return ForDisplay(FromUtf8(note));
    }
    QString note = ForDisplay(FromUtf8(EntryReason(*place.section->plan, place.entry)));
    // The entry's own reason comes first, and the folder's problem is used only when it has none.
    if (note.isEmpty() && place.kind == NewNameRow && WarningOf(place)) {
        note = ForDisplay(FromUtf8(folder->problem));
    }
    return note;
}

int ResultListModel::rowKind(int row) const {
    return PlaceOfRow(row).kind;
}

int ResultListModel::rowImage(int row) const {
    const RowPlace place = PlaceOfRow(row);
    // Follows multiData's rule: only current-name rows pass their caption.
    return ImageOf(place, place.kind == SourceRow || place.kind == UnchangedRow ? CaptionOf(place)
                                                                                : QString());
}

QString ResultListModel::rowCaption(int row) const {
    return CaptionOf(PlaceOfRow(row));
}

QString ResultListModel::rowNote(int row) const {
    return NoteOf(PlaceOfRow(row));
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    QModelRoleData data(role);
    // data goes through multiData with one role, so both share a single path.
    multiData(index, data);
    return data.data();
}

void ResultListModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const {
    if (m_sections.empty() || !index.isValid() || index.row() >= m_rows || index.column() != 0) {
        // For an index that is not shown, every role is empty.
        for (QModelRoleData& data : roleDataSpan) {
            data.clearData();
        }
        return;
    }
    const RowPlace place = PlaceOfRow(index.row());
    const QString* captioned = nullptr;
    // The caption is decoded at most once per call, then shared by the display role and the
    // picture.
    const auto caption = [&]() -> const QString& {
        if (captioned == nullptr) {
            captioned = &CaptionOf(place);
        }
        return *captioned;
    };
    const auto image = [&] {
        // Only a current name's picture depends on the name.
        const bool named = place.kind == SourceRow || place.kind == UnchangedRow;
        return ImageOf(place, named ? caption() : QString());
    };
    for (QModelRoleData& data : roleDataSpan) {
        switch (data.role()) {
            case Qt::DisplayRole:
                data.setData(caption());
                break;
            case Qt::DecorationRole: {
                const int picture = image();
                // -1 means no picture, so the role is left empty.
                if (picture >= 0) {
                    data.setData(m_icons.icon(picture));
                } else {
                    data.clearData();
                }
                break;
            }
            case Qt::ToolTipRole: {
                const QString note = NoteOf(place);
                if (note.isEmpty()) {
                    // An empty note gives no tooltip at all.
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
