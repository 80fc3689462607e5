#include "ui/main/RowLook.h"

namespace orvanta {

namespace {
const QColor kBlue(0, 0, 255);
const QColor kMaroon(128, 0, 0);
const QColor kSilver(192, 192, 192);
// The classic desktop's 3-D light colour.
const QColor kLight3D(227, 227, 227);
constexpr int kSourceRow = 0;
constexpr int kNewNameRow = 1;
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
    RowLook look{Qt::black, QColor(), listFont};
    if (rowKind == kSourceRow) {
        look.text = kBlue;
        if (highlightSources) {
            look.background = kLight3D;
        }
    } else if (rowKind == kNewNameRow) {
        look.text = kMaroon;
    } else {
        look.text = kSilver;
        look.font.setPointSize(9);
    }
    return look;
}

}  // namespace orvanta
