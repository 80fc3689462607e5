#pragma once

#include <QStyledItemDelegate>

#include <array>

#include "ui/main/RowLook.h"

namespace orvanta {

// Draws each row of the list of names in the colours and font of its kind.
class RowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit RowDelegate(QObject* parent = nullptr);

    void setHighlightSources(bool on) {
        m_highlightSources = on;
        m_looksValid = false;
    }
    bool highlightSources() const { return m_highlightSources; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    // The look of a row kind, worked out once per list font and option rather than per row.
    const RowLook& LookOf(int kind, const QFont& listFont) const;
    // The list's palette with the given text colour, kept for each colour in use, so that a
    // row takes a shared copy instead of a palette of its own.
    const QPalette& PaletteWithText(const QPalette& list, const QColor& text) const;

    bool m_highlightSources = true;
    mutable bool m_looksValid = false;
    mutable QFont m_looksFont;
    // Current name, new name, name that stays, folder header.
    mutable std::array<RowLook, 4> m_looks;
    mutable std::array<QBrush, 4> m_backgrounds;
    mutable qint64 m_palettesOf = 0;  // the list palette's cache key
    // One per text colour: the four looks' and the warning's.
    mutable std::array<QPalette, 5> m_palettes;
    mutable std::array<QColor, 5> m_paletteTexts;
};

}  // namespace orvanta
