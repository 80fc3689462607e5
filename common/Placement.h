#pragma once

// Where windows go on the screen: centred on the work area or over their owner, and kept
// inside the work area after the user moves or resizes them. All values are pixels.
//
// The work area is the primary screen's desktop without its panels. Its far limits are
// WorkArea::width and WorkArea::height themselves, not left + width and top + height: on a
// work area that starts at 0 the two agree; on one that starts further in (a panel at the
// top or left) windows stop short of the far edges by that much. Stored placements and the
// windows' sizing rely on this arithmetic, so it is kept.

#include <QPoint>

class QWidget;

namespace orvanta {

struct WorkArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The outer area of a window that opens a dialog over itself. The height comes before the
// width. A height of 0 means that there is no owner.
struct OwnerArea {
    int left = 0;
    int top = 0;
    int height = 0;
    int width = 0;
};

// The work area as the system reports it now.
WorkArea CurrentWorkArea();

// The owner's outer left, top, height and width; all 0 for no owner (nullptr).
OwnerArea OwnerAreaOf(const QWidget* owner);

// A position for a window at (left, top) of the given outer size that keeps it inside the
// work area, with a margin of 1 pixel. A window larger than the work area ends at 0, 0.
QPoint ClampToWorkArea(int left, int top, int width, int height);
QPoint ClampToWorkArea(const WorkArea& area, int left, int top, int width, int height);

// Moves a top-level window to ClampToWorkArea of its outer geometry. Called when the user
// ends moving or resizing a window, and when a drag of a borderless window ends.
void ClampWindowToWorkArea(QWidget* window);

// Placement codes of PlaceOnWorkArea.
inline constexpr int kPlaceCentre = 0;  // both directions: centred
inline constexpr int kPlaceLeft = 1;    // horizontal: the work area's left
inline constexpr int kPlaceTop = 2;     // vertical: the work area's top
inline constexpr int kPlaceRight = 3;   // horizontal: right edge on the work area's width
inline constexpr int kPlaceBottom = 4;  // vertical: bottom edge on the work area's height

// Sets point's coordinates for a window of the given outer size by the codes; a code that
// does not apply to a direction leaves that coordinate as passed in. A coordinate that comes
// out below 0 or beyond the work area's width (height) becomes 0.
void PlaceOnWorkArea(int width, int height, int horizontalCode, int verticalCode, QPoint& point);
void PlaceOnWorkArea(const WorkArea& area, int width, int height, int horizontalCode,
                     int verticalCode, QPoint& point);

// Where a window of the given outer size goes: centred over the owner when the owner is both
// taller and wider than the window, otherwise (and without an owner) centred on the work area.
// The result is not clamped to the work area.
QPoint CentreOverOwner(const OwnerArea& owner, int width, int height);
QPoint CentreOverOwner(const WorkArea& area, const OwnerArea& owner, int width, int height);

}  // namespace orvanta
