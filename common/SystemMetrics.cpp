/*
 * Returns the fixed frame sizes and asks the primary screen for its resolution. When there is no
 * GUI application or no screen, it falls back to 96.
 */
#include "common/SystemMetrics.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace orvanta {

namespace {
constexpr int kCaptionHeight = 24;
constexpr int kEdgeHeight = 2;
constexpr int kDefaultPixelsPerInch = 96;
}  // namespace

int CaptionHeight() {
    return kCaptionHeight;
}

int EdgeHeight() {
    return kEdgeHeight;
}

int FrameBorderWidth() {
    return 2 * kEdgeHeight;
}

int ScreenPixelsPerInch() {
    // qobject_cast gives null under a core-only application, so no screen is asked for there.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (screen == nullptr) {
        return kDefaultPixelsPerInch;
    }
    // The reading is rounded, so 119.6 becomes 120. A zero or negative reading falls back to 96.
    const int dpi = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
    return dpi > 0 ? dpi : kDefaultPixelsPerInch;
}

}  // namespace orvanta
