/*
 * Computes window positions from the primary screen's work area. Each function that needs the area
 * comes in two overloads: one reads the current area through CurrentWorkArea, the other takes an
 * explicit WorkArea for the arithmetic. ClampWindowToWorkArea reads a widget's frame, clamps it
 * and moves the widget. CentreOverOwner falls back to PlaceOnWorkArea with centring codes when the
 * owner is too small.
 */
#include "common/Placement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace orvanta {

WorkArea CurrentWorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        // Without a primary screen the area is all zero.
        return {};
    }
    const QRect rect = screen->availableGeometry();
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

OwnerArea OwnerAreaOf(const QWidget* owner) {
    if (owner == nullptr) {
        return {};
    }
    const QRect outer = owner->frameGeometry();
    // Fields are filled in the struct's own order, height before width.
    return {outer.left(), outer.top(), outer.height(), outer.width()};
}

QPoint ClampToWorkArea(int left, int top, int width, int height) {
    return ClampToWorkArea(CurrentWorkArea(), left, top, width, height);
}

QPoint ClampToWorkArea(const WorkArea& area, int left, int top, int width, int height) {
    int x = left;
    int y = top;
    // Every test reads the position passed in, so a window wider than the work area ends at
    // the far-edge position, which the last step turns into 0.
    if (left < area.left + 1) {
        x = area.left;
    }
    if (top < area.top + 1) {
        y = area.top;
    }
    // Example: area width 1920, window 100 wide at left 1900. Since 1919 < 2000, x becomes 1820.
    if (area.width - 1 < left + width) {
        x = area.width - width;
    }
    if (area.height - 1 < top + height) {
        y = area.height - height;
    }
    // A window 2000 wide on that area gets x = 1920 - 2000 = -80, which this step turns into 0.
    if (x < 0) {
        x = 0;
    }
    if (y < 0) {
        y = 0;
    }
    return {x, y};
}

void ClampWindowToWorkArea(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    const QRect outer = window->frameGeometry();
    const QPoint to = ClampToWorkArea(outer.left(), outer.top(), outer.width(), outer.height());
    // Moving only when the position changes avoids a needless move of a window already inside.
    if (to != outer.topLeft()) {
        window->move(to);
    }
}

void PlaceOnWorkArea(int width, int height, int horizontalCode, int verticalCode, QPoint& point) {
    PlaceOnWorkArea(CurrentWorkArea(), width, height, horizontalCode, verticalCode, point);
}

void PlaceOnWorkArea(const WorkArea& area, int width, int height, int horizontalCode,
                     int verticalCode, QPoint& point) {
    // Integer division truncates toward zero, as the halving must.
    switch (horizontalCode) {
        case kPlaceCentre:
            // Width 1920 and window 800 give 560; a window 2000 wide gives -40, which the check
            // below turns into 0.
            point.setX((area.width - width) / 2);
            break;
        case kPlaceLeft:
            point.setX(area.left);
            break;
        case kPlaceRight:
            point.setX(area.width - width);
            break;
        default:
            break;
    }
    // Any code, including an unknown one, still passes the coordinate through this range check.
    if (point.x() < 0 || point.x() > area.width) {
        point.setX(0);
    }
    switch (verticalCode) {
        case kPlaceCentre:
            point.setY((area.height - height) / 2);
            break;
        case kPlaceTop:
            point.setY(area.top);
            break;
        case kPlaceBottom:
            point.setY(area.height - height);
            break;
        default:
            break;
    }
    if (point.y() < 0 || point.y() > area.height) {
        point.setY(0);
    }
}

QPoint CentreOverOwner(const OwnerArea& owner, int width, int height) {
    return CentreOverOwner(CurrentWorkArea(), owner, width, height);
}

QPoint CentreOverOwner(const WorkArea& area, const OwnerArea& owner, int width, int height) {
    // Both dimensions must be strictly larger; an equal size, or the all-zero OwnerArea for no
    // owner, centres on the work area instead.
    if (owner.height > height && owner.width > width) {
        const QPoint over(owner.left + (owner.width - width) / 2,
                          owner.top + (owner.height - height) / 2);
        // A result with either coordinate exactly -1 is not used; the window is centred on the
        // work area instead.
        if (over.x() != -1 && over.y() != -1) {
            return over;
        }
    }
    QPoint centred;
    PlaceOnWorkArea(area, width, height, kPlaceCentre, kPlaceCentre, centred);
    return centred;
}

}  // namespace orvanta
