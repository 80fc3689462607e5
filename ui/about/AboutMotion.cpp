/*
 * Plans the About box's entrance and exit as lists of outer window rectangles, one per frame.
 * PlanMotion works out the style, the centred resting rectangle, the caption-and-border height and
 * the per-frame steps once. StartGeometry, EntranceFrames, ExitFrames and FrameInterval derive
 * everything else from that plan and their arguments, without touching any window.
 */
#include "ui/about/AboutMotion.h"

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

// Numerator over denominator times step, rounded to the nearest integer: 300, 150 and 50 give 100.
// Callers pass only a positive denominator.
int RoundedRatio(int numerator, int denominator, int step) {
    return static_cast<int>(std::lround(static_cast<double>(numerator) / denominator * step));
}

QPoint Centred(const WorkArea& area, QSize size) {
    QPoint point;
    PlaceOnWorkArea(area, size.width(), size.height(), kPlaceCentre, kPlaceCentre, point);
    return point;
}

}  // namespace

// The second modulo folds negative input into 0..9: -1 % 10 is -1 in C++, and adding 10 gives 9.
int EntranceStyleForSecond(int second) {
    return ((second % kEntranceStyleCount) + kEntranceStyleCount) % kEntranceStyleCount;
}

// The horizontal step is the resting left over the resting top times 50, so a box resting at (300,
// 150) moves 100 sideways for every 50 down. Style 9 grows 5 down and, for an outer size of 486 by
// 210, round(486 / 210 * 5) = 12 across.
AboutMotion PlanMotion(int style, const WorkArea& area, QSize outer, int clientHeight,
                       QSize minimumSize) {
    AboutMotion motion;
    motion.style = EntranceStyleForSecond(style);
    motion.area = area;
    motion.rest = QRect(Centred(area, outer), outer);
    motion.clientHeight = clientHeight;
    motion.chromeHeight = outer.height() - clientHeight;
    // Style 9 never starts larger than its resting size.
    motion.minimumSize = minimumSize.boundedTo(outer);
    if (motion.style == 9) {
        motion.verticalStep = kGrowthStep;
        motion.horizontalStep = outer.height() > 0
                                    ? RoundedRatio(outer.width(), outer.height(), kGrowthStep)
                                    : kGrowthStep;
    } else {
        const QPoint target = motion.rest.topLeft();
        motion.horizontalStep =
            target.y() > 0 ? RoundedRatio(target.x(), target.y(), kMotionStep) : kMotionStep;
    }
    // A step of 0 would never arrive.
    motion.horizontalStep = std::max(1, motion.horizontalStep);
    return motion;
}

// Sliding styles start wholly outside the work area on the side they come from (-w, -h, workWidth
// or workHeight). On the axis they do not move along, they keep the resting coordinate.
QRect StartGeometry(const AboutMotion& motion) {
    const QRect& rest = motion.rest;
    const int w = rest.width();
    const int h = rest.height();
    const int workWidth = motion.area.width;
    const int workHeight = motion.area.height;
    switch (motion.style) {
        case 0:
            return QRect(rest.left(), rest.top(), w, motion.chromeHeight + 1);
        case 1:
            return QRect(rest.left(), -h, w, h);
        case 2:
            return QRect(workWidth, -h, w, h);
        case 3:
            return QRect(workWidth, rest.top(), w, h);
        case 4:
            return QRect(workWidth, workHeight, w, h);
        case 5:
            return QRect(rest.left(), workHeight, w, h);
        case 6:
            return QRect(-w, workHeight, w, h);
        case 7:
            return QRect(-w, rest.top(), w, h);
        case 8:
            return QRect(-w, -h, w, h);
        default:
            return QRect(Centred(motion.area, motion.minimumSize), motion.minimumSize);
    }
}

// Each sliding loop steps only while a whole step does not overshoot rest, then snaps to it. Style
// 1 from top -210 to a resting top of 150 gives tops -160 to 140 and then 150, eight frames.
// Diagonal styles stop by the vertical coordinate alone.
std::vector<QRect> EntranceFrames(const AboutMotion& motion, const QRect& from) {
    std::vector<QRect> frames;
    const QRect& rest = motion.rest;
    const int tl = rest.left();
    const int tt = rest.top();
    const int vs = motion.verticalStep;
    const int hs = motion.horizontalStep;
    int left = from.left();
    int top = from.top();
    auto frame = [&] { frames.emplace_back(left, top, rest.width(), rest.height()); };

    switch (motion.style) {
        case 0: {
            const int chrome = motion.chromeHeight;
            // One pixel of client height per frame: a chrome of 30, a start height of 31 and a
            // client height of 179 give client heights 2 to 179.
            for (int client = from.height() - chrome + 1; client <= motion.clientHeight; ++client) {
                frames.emplace_back(left, top, from.width(), chrome + client);
            }
            if (frames.empty()) {
                frames.emplace_back(left, top, from.width(),
                                    std::max(from.height(), chrome + motion.clientHeight));
            }
            return frames;
        }
        case 1:
            while (top + vs <= tt) {
                top += vs;
                frame();
            }
            top = tt;
            break;
        case 2:
            while (top + vs <= tt) {
                top += vs;
                left -= hs;
                frame();
            }
            top = tt;
            left = tl;
            break;
        case 3:
            while (left - hs >= tl) {
                left -= hs;
                frame();
            }
            left = tl;
            break;
        case 4:
            while (top - vs >= tt) {
                top -= vs;
                left -= hs;
                frame();
            }
            top = tt;
            left = tl;
            break;
        case 5:
            while (top - vs >= tt) {
                top -= vs;
                frame();
            }
            top = tt;
            break;
        case 6:
            while (top - vs >= tt) {
                top -= vs;
                left += hs;
                frame();
            }
            top = tt;
            left = tl;
            break;
        case 7:
            while (left + hs <= tl) {
                left += hs;
                frame();
            }
            left = tl;
            break;
        case 8:
            while (top + vs <= tt) {
                top += vs;
                left += hs;
                frame();
            }
            top = tt;
            left = tl;
            break;
        default: {
            // Each frame centres the box for its present size, then grows it.
            QSize size = from.size();
            // Stops once either dimension would pass its resting size; the frame after the loop
            // sets the exact resting size.
            while (size.width() + hs <= rest.width() && size.height() + vs <= rest.height()) {
                const QPoint centred = Centred(motion.area, size);
                size += QSize(hs, vs);
                frames.emplace_back(centred, size);
            }
            frames.emplace_back(Centred(motion.area, rest.size()), rest.size());
            return frames;
        }
    }
    frame();
    return frames;
}

// The sliding styles end on the first frame whose top reaches screenHeight. From top 150 on a
// 1080-pixel screen that is tops 200 to 1100, 19 frames; a box already that low gets none.
std::vector<QRect> ExitFrames(const AboutMotion& motion, const QRect& from, int screenHeight) {
    std::vector<QRect> frames;
    if (motion.style == 0) {
        const int chrome = motion.chromeHeight;
        for (int client = from.height() - chrome - 1; client >= 1; --client) {
            frames.emplace_back(from.left(), from.top(), from.width(), chrome + client);
        }
        return frames;
    }
    QRect rect = from;
    while (rect.top() < screenHeight) {
        rect.moveTop(rect.top() + kMotionStep);
        frames.push_back(rect);
    }
    return frames;
}

// Style 0's one-pixel steps get the shorter pause.
int FrameInterval(int style) {
    return style == 0 ? kUnrollFrameMs : kFrameMs;
}

}  // namespace orvanta
