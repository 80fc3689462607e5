#pragma once

// Measuring text in a font, for labels that must fit their text.

#include <QFont>
#include <QString>

namespace orvanta {

// Width of the text in pixels, drawn in the font.
int TextPixelWidth(const QString& text, const QFont& font);

// The path, shortened to fit maxWidth pixels in the font: its leading folders are replaced
// one at a time by "..." after the root ("/.../docs/name.txt", then "/.../name.txt"); when
// that is still too wide the root goes as well (".../name.txt"). The last part (the file
// name, or the last folder of a path that ends with "/") is never cut, so the result may
// still be wider than maxWidth.
QString ShortenPath(const QString& path, const QFont& font, int maxWidth);

}  // namespace orvanta
