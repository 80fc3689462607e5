#pragma once

// Pictures the program draws for itself: the two-state button glyphs, the size grip, and
// an icon scaled into an image label.

#include <QIcon>
#include <QPixmap>

class QLabel;

namespace orvanta {

// The standard button pictures.
enum class ButtonGlyphKind {
    Abort = 0,
    All = 1,
    Cancel = 2,
    Close = 3,
    Help = 4,
    Ignore = 5,
    No = 6,
    Ok = 7,
    Retry = 8,
    Yes = 9,
};

// The glyph as an icon with its two states: the normal picture and the greyed one that a
// disabled button shows (QIcon::Disabled). Sizes 16 and 32.
QIcon ButtonGlyph(ButtonGlyphKind kind);

// The 16 x 16 size-grip picture (diagonal ridges towards the bottom-right corner) on a
// transparent background.
QPixmap SizeGripPicture();

// Shows the icon in the image label, scaled by the label's height over the icon's height
// (its largest size; 32 for a scalable icon) and drawn from the label's top-left corner. With
// transparent, the rest of the label shows through; otherwise the picture is on white.
void DrawIconScaled(const QIcon& icon, QLabel* image, bool transparent);

}  // namespace orvanta
