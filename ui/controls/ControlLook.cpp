/*
 * Converts between a QFont's four style flags and the FontStyles set, and reads or writes a
 * control's text colour in one palette role. StyleOf and WithStyle mirror each other flag for
 * flag. WithStyle calls ReadableBold last, so that call sees the bold flag already set.
 */
#include "ui/controls/ControlLook.h"

#include <QWidget>

#include "common/ProgramFonts.h"

namespace orvanta {

FontStyles StyleOf(const QFont& font) {
    FontStyles styles;
    styles.setFlag(FontStyle::Bold, font.bold());
    styles.setFlag(FontStyle::Italic, font.italic());
    styles.setFlag(FontStyle::Underline, font.underline());
    styles.setFlag(FontStyle::StrikeOut, font.strikeOut());
    return styles;
}

QFont WithStyle(QFont font, FontStyles styles) {
    font.setBold(styles.testFlag(FontStyle::Bold));
    font.setItalic(styles.testFlag(FontStyle::Italic));
    font.setUnderline(styles.testFlag(FontStyle::Underline));
    font.setStrikeOut(styles.testFlag(FontStyle::StrikeOut));
    return ReadableBold(font);
}

QColor TextColorOf(const QWidget& control, QPalette::ColorRole role) {
    return control.palette().color(QPalette::Active, role);
}

void SetTextColor(QWidget& control, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Active, role, color);
    // The Inactive group gets the colour too, so the text keeps it when the window loses focus,
    // even though TextColorOf reads only the Active group.
    palette.setColor(QPalette::Inactive, role, color);
    control.setPalette(palette);
}

}  // namespace orvanta
