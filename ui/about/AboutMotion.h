#pragma once

// How the About box comes onto the screen and leaves it, worked out as lists of window
// geometries (outer left, top, width and height), one per animation frame. The box plays
// the frames; tests read them.
//
// Ten entrance styles, chosen by the second of the clock when the box opens:
//   0  unrolls downwards in place from a client height of 1 (and rolls up again to leave)
//   1  slides down from above          5  slides up from below
//   2  from the top-right corner       6  from the bottom-left corner
//   3  slides in from the right        7  slides in from the left
//   4  from the bottom-right corner    8  from the top-left corner
//   9  grows from the smallest window size, centred all the way
// Every style but 0 leaves by sliding down off the screen.

#include <QRect>
#include <QSize>

#include <vector>

#include "common/Placement.h"

namespace orvanta {

inline constexpr int kEntranceStyleCount = 10;
inline constexpr int kMotionStep = 50;    // pixels per frame, vertically
inline constexpr int kGrowthStep = 5;     // pixels per frame, vertically, while style 9 grows
inline constexpr int kFrameMs = 50;       // pause between frames
inline constexpr int kUnrollFrameMs = 2;  // style 0 moves one pixel per frame

// The entrance style for a second of the clock (0..59).
int EntranceStyleForSecond(int second);

struct AboutMotion {
    int style = 0;
    WorkArea area;
    QRect rest;            // where the box comes to rest, at its designed outer size
    int clientHeight = 0;  // the designed client height
    int chromeHeight = 0;  // outer height minus client height (caption and border)
    int verticalStep = kMotionStep;
    int horizontalStep = kMotionStep;
    QSize minimumSize;  // style 9 starts at this outer size
};

// The motion of a box of the given designed outer size and client height on the work area.
// The box rests centred on the work area. The horizontal step keeps diagonal slides on a
// line towards the resting place (its left over its top times the vertical step), at least
// 1 pixel; when the box is as tall as the work area it equals the vertical step. Style 9
// grows by kGrowthStep vertically and in proportion horizontally.
AboutMotion PlanMotion(int style, const WorkArea& area, QSize outer, int clientHeight,
                       QSize minimumSize);

// Where the box first appears.
QRect StartGeometry(const AboutMotion& motion);

// The frames from the geometry `from` to the resting place. The last frame is the resting
// place itself (a box already there gets that one frame only).
std::vector<QRect> EntranceFrames(const AboutMotion& motion, const QRect& from);

// The frames from `from` until the box has left: style 0 rolls up to a client height of 1;
// the others slide down until their top reaches screenHeight (the whole screen's height).
std::vector<QRect> ExitFrames(const AboutMotion& motion, const QRect& from, int screenHeight);

// The pause between the frames of a style.
int FrameInterval(int style);

}  // namespace orvanta
