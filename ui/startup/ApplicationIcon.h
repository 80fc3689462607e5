#pragma once

#include <QIcon>

namespace orvanta {

// The program's icon at every size it is drawn in.
QIcon ApplicationIcon();

}  // namespace orvanta
