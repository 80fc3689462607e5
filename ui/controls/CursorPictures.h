#pragma once

// The program's three-dimensional mouse pointers, drawn in code (32 x 32 pixels). The
// animated ones are lists of frames that ProgramCursors cycles with a timer.

#include <QCursor>

#include <vector>

namespace orvanta {

QCursor DrawArrowCursor();
QCursor DrawHandCursor();
std::vector<QCursor> DrawWaitFrames();
std::vector<QCursor> DrawSizeFrames(Qt::Orientation orientation);
std::vector<QCursor> DrawMoveFrames();

}  // namespace orvanta
