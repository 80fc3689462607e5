#pragma once

#include <QColor>
#include <QFont>

namespace orvanta {

// How a row of the list of names is drawn, by its kind: the file to rename in blue (on a
// light band when the "highlight" option is on), its new name in maroon, a name that stays
// as it is in small silver letters, and a tree's folder header in bold navy letters of the
// list's size, so that it keeps the rows' height.
struct RowLook {
    QColor text;
    QColor background;  // invalid: the list's own
    QFont font;
};

RowLook LookForRow(int rowKind, bool highlightSources, const QFont& listFont);

// The colour of a new name whose rename will fail: burnt orange, which reads as a warning
// on the list's pale yellow.
QColor WarningText();

// The list's font: Tahoma, 13 pixels.
QFont ListFont();

}  // namespace orvanta
