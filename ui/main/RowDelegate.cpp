/*
 * Draws result rows by adjusting the style option before the standard item painting.
 * initStyleOption reads the row's kind and warning flag from the model, takes the cached look for
 * that kind, and swaps in its font, a text palette and a background. Looks are rebuilt when the
 * list font changes or setHighlightSources clears m_looksValid. Cached palettes are discarded when
 * the list palette's cache key changes.
 */
#include "ui/main/RowDelegate.h"

#include <QPainter>

#include "ui/main/ResultListModel.h"
#include "ui/main/RowLook.h"

namespace orvanta {

RowDelegate::RowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

const RowLook& RowDelegate::LookOf(int kind, const QFont& listFont) const {
    if (!m_looksValid || m_looksFont != listFont) {
        m_looksFont = listFont;
        // The order here is the order the switch below and the m_backgrounds indices rely on.
        m_looks = {LookForRow(ResultListModel::SourceRow, m_highlightSources, listFont),
                   LookForRow(ResultListModel::NewNameRow, m_highlightSources, listFont),
                   LookForRow(ResultListModel::UnchangedRow, m_highlightSources, listFont),
                   LookForRow(ResultListModel::HeaderRow, m_highlightSources, listFont)};
        for (std::size_t i = 0; i < m_looks.size(); ++i) {
            // Brushes are built once per rebuild; an invalid colour yields an empty brush.
            m_backgrounds[i] =
                m_looks[i].background.isValid() ? QBrush(m_looks[i].background) : QBrush();
        }
        m_looksValid = true;
    }
    switch (kind) {
        case ResultListModel::SourceRow:
            return m_looks[0];
        case ResultListModel::NewNameRow:
            return m_looks[1];
        case ResultListModel::HeaderRow:
            return m_looks[3];
        default:
            // Any kind not named above gets the look of a name that stays.
            return m_looks[2];
    }
}

const QPalette& RowDelegate::PaletteWithText(const QPalette& list, const QColor& text) const {
    if (m_palettesOf != list.cacheKey()) {
        m_palettesOf = list.cacheKey();
        m_paletteTexts.fill(QColor());
    }
    std::size_t slot = 0;
    // Stops at a matching slot, at the first unused slot, or at the last slot; when all five are
    // taken by other colours, the last slot is overwritten.
    while (slot + 1 < m_paletteTexts.size() && m_paletteTexts[slot].isValid() &&
           m_paletteTexts[slot] != text) {
        ++slot;
    }
    if (m_paletteTexts[slot] != text) {
        m_palettes[slot] = list;
        m_palettes[slot].setColor(QPalette::Text, text);
        m_paletteTexts[slot] = text;
    }
    return m_palettes[slot];
}

void RowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const int kind = index.data(ResultListModel::RowKindRole).toInt();
    const RowLook& look = LookOf(kind, option->font);
    option->font = look.font;
    const QPalette::ColorGroup group = option->palette.currentColorGroup();
    option->palette = PaletteWithText(
        option->palette,
        index.data(ResultListModel::WarningRole).toBool() ? WarningText() : look.text);
    // The cached palette may carry another colour group, so the group the view chose for this row
    // is put back.
    option->palette.setCurrentColorGroup(group);
    if (look.background.isValid()) {
        // The look refers into m_looks, so its distance from the start is its brush's index.
        option->backgroundBrush = m_backgrounds[static_cast<std::size_t>(&look - m_looks.data())];
    }
    // A row without a picture keeps the picture's place, so that every name starts in the
    // same column.
    if (!(option->features & QStyleOptionViewItem::HasDecoration)) {
        // Built once and shared by every row.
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
