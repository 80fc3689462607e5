/*
 * Maps a row kind to its text colour, optional background and font; the warning colour and the
 * list font are fixed values returned by value.
 */
#include "ui/main/RowLook.h"

#include "common/NamedColors.h"
#include "common/ProgramFonts.h"

namespace orvanta {

namespace {
// The classic desktop's 3-D light colour.
const QColor kLight3D(227, 227, 227);
constexpr int kSourceRow = 0;
constexpr int kNewNameRow = 1;
constexpr int kHeaderRow = 2;
}  // namespace

QColor WarningText() {
    return QColor(204, 85, 0);
}

QFont ListFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    return font;
}

RowLook LookForRow(int rowKind, bool highlightSources, const QFont& listFont) {
    // Starts from black text, an invalid background and the list font; each branch below then sets
    // the text colour.
    RowLook look{Qt::black, QColor(), listFont};
    if (rowKind == kSourceRow) {
        look.text = colors::Blue;
        if (highlightSources) {
            look.background = kLight3D;
        }
    } else if (rowKind == kNewNameRow) {
        look.text = colors::Maroon;
    } else if (rowKind == kHeaderRow) {
        look.text = colors::Navy;
        look.font.setBold(true);
        look.font = ReadableBold(look.font);
    } else {
        look.text = colors::Silver;
        look.font.setPointSize(9);
    }
    return look;
}

}  // namespace orvanta
